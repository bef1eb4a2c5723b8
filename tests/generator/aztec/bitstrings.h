// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <aztec/bitbuffer_p.h>

#include <QtCore/QString>

namespace ZebrikTest {

/// The bits of @p buffer as '0' and '1' characters, in order.
inline QString bitString(const Zebrik::BitBuffer &buffer)
{
    QString text;
    text.reserve(buffer.size());
    for (bool bit : buffer)
        text += bit ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

/// A buffer from '0'/'1' characters; any other character (spaces grouping
/// the code words) is skipped.
inline Zebrik::BitBuffer bitBuffer(const QString &text)
{
    Zebrik::BitBuffer buffer;
    for (QChar c : text) {
        if (c == QLatin1Char('0') || c == QLatin1Char('1'))
            buffer.appendBit(c == QLatin1Char('1'));
    }
    return buffer;
}

/// @p text without its grouping spaces.
inline QString ungrouped(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace ZebrikTest
