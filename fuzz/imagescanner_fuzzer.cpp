// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// ImageScanner::scan on arbitrary QImage formats, sizes, strides and pixels,
// including images over caller memory with a custom row stride.
#include "fuzzpixels.h"

#include <Zebrik/imagescanner.h>

#include <QtGui/QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto format = static_cast<QImage::Format>(input.take<uint8_t>() % QImage::NImageFormats);
    const int width = input.take<uint8_t>() % 200 + 1;
    const int height = input.take<uint8_t>() % 200 + 1;
    const int extraStride = input.take<uint8_t>() % 16;
    const auto formats = Zebrik::Format::BarcodeFormats::fromInt(input.take<uint32_t>() & 0xFFFF);
    if (format == QImage::Format_Invalid) {
        Zebrik::ImageScanner::scan(QImage(), formats);
        return 0;
    }

    FuzzPixels pixels(input, format, width, height, extraStride);
    QImage image(pixels.bytes.data(), width, height, pixels.bytesPerLine, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        QList<QRgb> colors;
        for (int i = 0; i < (format == QImage::Format_Indexed8 ? 256 : 2); ++i)
            colors << qRgb(i, i, i);
        image.setColorTable(colors);
    }
    Zebrik::ImageScanner::scan(image, formats);
    return 0;
}
