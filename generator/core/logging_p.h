// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QLoggingCategory>

namespace Zebrik {

/// The generation library's logging category "ox.zebrik": warnings on,
/// debug traces off unless the Qt logging rules enable them.
const QLoggingCategory &ZEBRIK_LOG();

} // namespace Zebrik
