// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * QR Code through libqrencode. Text is trimmed and encoded as UTF-8 at the
 * highest error-correction level that fits (Q, then M, then L): ASCII text
 * in the segments libqrencode chooses, text beyond ASCII as one 8-bit
 * segment behind the ECI designator of UTF-8, and text with U+0000 as one
 * 8-bit segment. Bytes keep their blanks, and bytes with control characters
 * go in as one 8-bit segment at level L. The image has a four-module quiet
 * zone on every side.
 */
class QRCodeBarcode : public AbstractBarcodePrivate
{
public:
    QRCodeBarcode();
    ~QRCodeBarcode() override;

    /// The symbol at one pixel per module, or a null image when the payload
    /// is too large for every level or the library refuses it.
    QImage renderImage() override;
};

/// True when @p bytes hold a byte that the C library classifies as a control
/// character but not as white space (NUL, ESC, DEL...). Such bytes cannot
/// travel through libqrencode's NUL-terminated string interface and its mode
/// analysis, so they are encoded as one 8-bit segment.
bool hasControlBytes(const QByteArray &bytes);

} // namespace Zebrik
