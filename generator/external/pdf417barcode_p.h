// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * PDF417 through the ZXing writer, with a two-module quiet zone. Bytes are
 * encoded with the binary character set, one codeword value per byte; text
 * with the writer's default character set, which covers ISO 8859-1 only.
 */
class Pdf417Barcode : public AbstractBarcodePrivate
{
public:
    Pdf417Barcode();
    ~Pdf417Barcode() override;

    /// The symbol at one pixel per module, or a null image when the writer
    /// refuses the content (too long, or characters outside its set).
    QImage renderImage() override;
    /// Two pixels per module below device pixel ratio 2, one from ratio 2
    /// on (NaN counts as 2): PDF417 modules are already four pixels wide.
    QSizeF preferredSizeFor(qreal devicePixelRatio) override;
};

} // namespace Zebrik
