// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/zebrik_export.h>

#include <QtCore/QLoggingCategory>

namespace Zebrik {

/// The generation library's logging category "ox.zebrik": warnings on,
/// debug traces off unless the Qt logging rules enable them.
ZEBRIK_EXPORT_TEST_ONLY const QLoggingCategory &ZEBRIK_LOG();

} // namespace Zebrik
