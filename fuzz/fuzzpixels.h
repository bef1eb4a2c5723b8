// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "fuzzinput.h"

#include <QtGui/QImage>

#include <vector>

/// The rows of a picture over caller memory, filled from the fuzz input
/// (zero once it runs out).
struct FuzzPixels
{
    std::vector<uchar> bytes;
    int bytesPerLine = 0;

    FuzzPixels(FuzzInput &input, QImage::Format format, int width, int height, int extraStride)
    {
        // QImage's depth, not QPixelFormat::bitsPerPixel(), which counts the
        // used bits only (18 for RGB666): rows that short give a null image.
        const int depth = QImage(1, 1, format).depth();
        // QImage over caller memory wants 32-bit aligned rows.
        bytesPerLine = ((width * depth + 7) / 8 + extraStride + 3) & ~3;
        bytes.resize(size_t(bytesPerLine) * height);
        for (size_t i = 0; i < bytes.size() && input.restSize() > 0; ++i)
            bytes[i] = input.take<uint8_t>();
    }
};
