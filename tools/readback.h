// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QString>
#include <QtCore/QVariant>

// Reading a generated symbol back before it is written, so that no file
// carries a symbol that says something other than its payload.
namespace ReadBack {

/// The verdict on one symbol.
struct Outcome
{
    enum Kind {
        Matches,   ///< the reader returns the payload, up to the symbology's normalisation
        Differs,   ///< the reader returns something else: see reading
        Unread,    ///< the reader finds no symbol: see reason
        Unchecked, ///< the symbol is too large to read back: see reason
    };
    Kind kind = Unread;
    QString reading; ///< what the symbol reads, quoted for a message
    QString reason;  ///< why it was not read, when known
};

/**
 * Makes the symbol of @p payload (a QString or a QByteArray) in @p type black
 * on white, enlarged so that every module is several pixels, on a quiet zone
 * of ten modules, reads it with the zebrikscanner library and compares the
 * content with the payload. Allowed differences, each the symbology's
 * documented normalisation: white space trimmed around text for QR Code and
 * Data Matrix, ASCII letters upper-cased for Code 39, the check digit added
 * to 12 EAN-13 digits, Codabar start and stop characters. A reading as text
 * of a byte payload matches when the text, in the character set the reader
 * chose for it (UTF-8, ISO 8859-1 or Shift_JIS), gives the payload's bytes.
 */
Outcome check(Zebrik::BarcodeType type, const QVariant &payload);

/// @p content (a QString or a QByteArray) in quotes, control characters
/// escaped, or "bytes 00 ff ..." for bytes.
QString quoted(const QVariant &content);

} // namespace ReadBack
