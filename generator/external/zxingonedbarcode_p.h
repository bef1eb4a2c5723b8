// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

#include <zxingwritercompat.h>

namespace Zebrik {

/**
 * A one-dimensional symbology drawn by the ZXing writer: EAN-13, ITF
 * (Interleaved 2 of 5) or Codabar. The writer validates the content and adds
 * check digits, start and stop patterns and the quiet zone.
 */
template<ZXing::BarcodeFormat Format>
class ZXingOneDBarcode : public AbstractBarcodePrivate
{
public:
    ZXingOneDBarcode()
        : AbstractBarcodePrivate(Dimensionality::Linear)
    {
    }
    ~ZXingOneDBarcode() override = default;

    /// The symbol at one pixel per narrow element, as high as the writer
    /// makes it; a null image when the writer refuses the content.
    QImage renderImage() override;

    /// The ZXing writer's ITF limit (it refuses longer content).
    static constexpr qsizetype MaxItfDigits = 80;

private:
    /// Names the cause of a refusal by the writer, whose own message
    /// is @p writerMessage: the first character out of the symbology's set,
    /// a wrong length, a wrong EAN-13 check digit. Returns a null image.
    QImage explainRefusal(const QString &writerMessage);
};

extern template class ZXingOneDBarcode<ZXing::BarcodeFormat::EAN13>;
extern template class ZXingOneDBarcode<ZXing::BarcodeFormat::ITF>;
extern template class ZXingOneDBarcode<ZXing::BarcodeFormat::Codabar>;

} // namespace Zebrik
