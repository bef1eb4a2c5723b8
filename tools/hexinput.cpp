// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "hexinput.h"

namespace {

// Maps a digit of either case to 0 to 15; -1 for anything else lets the caller reject a character
// by its sign.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// Writes to bytes only on success and to error only on failure; neither pointer may be null. Empty
// or all-blank text succeeds with no bytes.
bool parseHexBytes(const QByteArray &text, QByteArray *bytes, QString *error)
{
    QByteArray result;
    result.reserve(text.size() / 2);
    int high = -1; // the first digit of a pair, while waiting for the second
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (isWhiteSpace(c))
            continue;
        const int value = digitValue(c);
        if (value < 0) {
            // Plain char may be signed, so the byte goes through uchar: 0xe9 is then reported as
            // e9, not as a negative number.
            const uchar byte = uchar(c);
            const QString shown = byte >= 0x20 && byte < 0x7f
                ? QStringLiteral("'%1'").arg(QLatin1Char(c))
                : QStringLiteral("byte 0x%1").arg(byte, 2, 16, QLatin1Char('0'));
            *error = QStringLiteral("%1 at position %2 is not a hexadecimal digit").arg(shown).arg(i + 1);
            return false;
        }
        if (high < 0) {
            high = value;
        } else {
            // For "4a", high is 4 and value is 10, so 4 << 4 | 10 gives 0x4a.
            result.append(char(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0) {
        *error = QStringLiteral("an odd number of hexadecimal digits");
        return false;
    }
    *bytes = result;
    return true;
}
