// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "imagescaling_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Zebrik {

namespace {

template<typename Pixel>
void replicateRow(const uchar *source, uchar *target, int width, int fx)
{
    const auto *in = reinterpret_cast<const Pixel *>(source);
    auto *out = reinterpret_cast<Pixel *>(target);
    if (fx == 1) {
        std::memcpy(out, in, size_t(width) * sizeof(Pixel));
        return;
    }
    for (int x = 0; x < width; ++x) {
        out = std::fill_n(out, fx, in[x]);
    }
}

void replicateBytesRow(const uchar *source, uchar *target, int width, int fx, int bytesPerPixel)
{
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < fx; ++k) {
            std::memcpy(target, source + x * bytesPerPixel, size_t(bytesPerPixel));
            target += bytesPerPixel;
        }
    }
}

} // namespace

int scaleFactor(qreal requested, int symbolExtent)
{
    if (symbolExtent <= 0)
        return 1;
    const qreal factor = requested / symbolExtent;
    if (!(factor >= 1)) // below 1, or NaN
        return 1;
    if (factor >= qreal(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(factor); // truncation toward zero
}

QImage replicatePixels(const QImage &image, int fx, int fy)
{
    if (image.isNull() || fx < 1 || fy < 1)
        return QImage();
    const qint64 outWidth = qint64(image.width()) * fx;
    const qint64 outHeight = qint64(image.height()) * fy;
    if (outWidth > std::numeric_limits<int>::max() || outHeight > std::numeric_limits<int>::max()
        || outWidth * outHeight > MaxImagePixels)
        return QImage();

    const int depth = image.depth();
    if (depth % 8 != 0) {
        // Sub-byte formats are never produced by the encoders; keep them exact
        // through a 32-bit detour.
        return replicatePixels(image.convertToFormat(QImage::Format_ARGB32), fx, fy)
            .convertToFormat(image.format(), image.colorTable());
    }

    QImage output(int(outWidth), int(outHeight), image.format());
    if (output.isNull())
        return QImage();
    if (image.format() == QImage::Format_Indexed8)
        output.setColorTable(image.colorTable());

    const int bytesPerPixel = depth / 8;
    const size_t rowBytes = size_t(outWidth) * bytesPerPixel;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *source = image.constScanLine(y);
        uchar *first = output.scanLine(y * fy);
        switch (bytesPerPixel) {
        case 4:
            replicateRow<quint32>(source, first, image.width(), fx);
            break;
        case 8:
            replicateRow<quint64>(source, first, image.width(), fx);
            break;
        case 2:
            replicateRow<quint16>(source, first, image.width(), fx);
            break;
        case 1:
            replicateRow<quint8>(source, first, image.width(), fx);
            break;
        default:
            replicateBytesRow(source, first, image.width(), fx, bytesPerPixel);
            break;
        }
        for (int k = 1; k < fy; ++k)
            std::memcpy(output.scanLine(y * fy + k), first, rowBytes);
    }
    return output;
}

} // namespace Zebrik
