// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

/// Decodes pairs of hexadecimal digits, either case; white space anywhere is
/// ignored ("41 42\n43" is "ABC"). Returns false and says why in @p error for
/// any other character (with its position) or an odd number of digits.
bool parseHexBytes(const QByteArray &text, QByteArray *bytes, QString *error);
