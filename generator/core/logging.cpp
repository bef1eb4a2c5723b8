// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "logging_p.h"

namespace Zebrik {

const QLoggingCategory &ZEBRIK_LOG()
{
    static const QLoggingCategory category("ox.zebrik", QtInfoMsg);
    return category;
}

} // namespace Zebrik
