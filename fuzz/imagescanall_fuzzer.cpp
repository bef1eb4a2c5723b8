// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// ImageScanner::scanAll on arbitrary QImage formats, sizes, strides and
// pixels over caller memory, the indexed formats with a colour table of any
// length and colours (shorter than the indices used included). Every result
// must have content, be of a requested symbology, and be listed once.
#include "fuzzpixels.h"

#include <Zebrik/imagescanner.h>

#include <QtGui/QImage>

namespace {

using Zebrik::Format::BarcodeFormats;

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Pictures up to this side keep one input at a few milliseconds: the
// further reads of a picture without a symbol cost several first reads.
constexpr int MaxSide = 96;

// A result of a requested symbology: any when none is named (Micro QR Code,
// which Format does not name, included).
bool requested(const Zebrik::ScanResult &result, BarcodeFormats formats)
{
    return formats == BarcodeFormats()
        || (result.format() != Zebrik::Format::NoFormat && formats.testFlag(result.format()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto format = static_cast<QImage::Format>(input.take<uint8_t>() % QImage::NImageFormats);
    const int width = input.take<uint8_t>() % MaxSide + 1;
    const int height = input.take<uint8_t>() % MaxSide + 1;
    const int extraStride = input.take<uint8_t>() % 16;
    const auto formats = BarcodeFormats::fromInt(input.take<uint32_t>() & 0xFFFF);
    const int colourCount = input.take<uint8_t>();
    if (format == QImage::Format_Invalid) {
        check(Zebrik::ImageScanner::scanAll(QImage(), formats).isEmpty());
        return 0;
    }

    QList<QRgb> colours;
    const bool indexed =
        format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    if (indexed) {
        // Any length up to 256 for Indexed8, up to 2 for the mono formats;
        // translucent colours included.
        const int count = format == QImage::Format_Indexed8 ? colourCount : colourCount % 3;
        for (int i = 0; i < count; ++i)
            colours << input.take<uint32_t>();
    }

    FuzzPixels pixels(input, format, width, height, extraStride);
    QImage image(pixels.bytes.data(), width, height, pixels.bytesPerLine, format);
    if (indexed)
        image.setColorTable(colours);

    const QList<Zebrik::ScanResult> results = Zebrik::ImageScanner::scanAll(image, formats);
    for (qsizetype i = 0; i < results.size(); ++i) {
        const Zebrik::ScanResult &result = results.at(i);
        check(result.hasContent() && requested(result, formats));
        for (qsizetype j = 0; j < i; ++j) {
            const Zebrik::ScanResult &other = results.at(j);
            check(other.format() != result.format() || other.content() != result.content()
                  || !other.boundingRect().intersects(result.boundingRect()));
        }
    }
    return 0;
}
