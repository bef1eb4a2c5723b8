// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "zxingonedbarcode_p.h"
#include "zxingwriter_p.h"

#include <core/symbolrow_p.h>

namespace Zebrik {

namespace {

// The narrowest character the writer draws, in modules: an EAN-13 digit is
// 7 (ISO/IEC 15420); an ITF digit 9 (two wide elements of three modules and
// three narrow ones); a Codabar character 9 or 10, plus a one-module gap.
constexpr int narrowestCharacter(ZXing::BarcodeFormat format)
{
    return format == ZXing::BarcodeFormat::EAN13 ? 7 : 9;
}

} // namespace

template<ZXing::BarcodeFormat Format>
QImage ZXingOneDBarcode<Format>::renderImage()
{
    // Megabytes that cannot fit one image row are refused before the writer
    // spends seconds on them; every character the writer does not refuse
    // takes at least the narrowest character's width.
    if (!mayFitSymbolRow(wideCharacterCount(payload), narrowestCharacter(Format)))
        return QImage();
    // Width and height 1: the narrowest symbol the writer makes, one pixel
    // per module; Barcode::toImage() stretches it.
    const ZXing::MultiFormatWriter writer(Format);
    return renderWithWriter(writer, payload, 1, 1, foreground, background, &imageQuietZone);
}

template class ZXingOneDBarcode<ZXing::BarcodeFormat::EAN13>;
template class ZXingOneDBarcode<ZXing::BarcodeFormat::ITF>;
template class ZXingOneDBarcode<ZXing::BarcodeFormat::Codabar>;

} // namespace Zebrik
