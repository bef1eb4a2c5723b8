// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "backdrop_p.h"

#include "premultiplied_p.h"

#include <QtCore/QSysInfo>

#include <algorithm>

namespace Zebrik {

namespace {

// A 32-bit format whose pixels we read ourselves; alpha's byte index within
// a pixel, and whether colour is premultiplied.
struct Layout32
{
    int alphaByte;
    bool premultiplied;
};

// Fills @p layout only when it returns true; after false its fields are uninitialised in both
// callers and must not be read.
bool layout32(QImage::Format format, Layout32 &layout)
{
    // ARGB32 is a native-endian 0xAARRGGBB word; RGBA8888 is bytes R G B A.
    const int argbAlpha = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 3 : 0;
    switch (format) {
    case QImage::Format_ARGB32:
        layout = {argbAlpha, false};
        return true;
    case QImage::Format_ARGB32_Premultiplied:
        layout = {argbAlpha, true};
        return true;
    case QImage::Format_RGBA8888:
        layout = {3, false};
        return true;
    case QImage::Format_RGBA8888_Premultiplied:
        layout = {3, true};
        return true;
    default:
        return false;
    }
}

} // namespace

bool hasTranslucentPixels(const QImage &image)
{
    // Alpha8 needs its own test because hasAlphaChannel() is true for it.
    if (image.isNull() || !image.hasAlphaChannel() || image.format() == QImage::Format_Alpha8)
        return false;
    Layout32 layout;
    if (!layout32(image.format(), layout)) {
        if (isPremultiplied(image.format()))
            return false; // read over black, see premultiplied_p.h
        // Recurses once at most: the copy is ARGB32, which layout32() knows, or null after a
        // failed conversion, which gives false.
        return hasTranslucentPixels(image.convertToFormat(QImage::Format_ARGB32));
    }
    for (int y = 0; y < image.height(); ++y) {
        // Starts at the first pixel's alpha byte and steps four bytes, so colour is never looked
        // at. Taking each row from constScanLine() skips any padding between rows.
        const uchar *pixel = image.constScanLine(y) + layout.alphaByte;
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            if (*pixel != 0xff)
                return true;
        }
    }
    return false;
}

QImage shownOverWhite(const QImage &image)
{
    if (image.isNull())
        return {};
    Layout32 layout;
    if (!layout32(image.format(), layout)) {
        if (isPremultiplied(image.format()))
            return {};
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        return straight.isNull() ? QImage() : shownOverWhite(straight);
    }
    QImage out(image.size(), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    // Decides how a pixel is read: RGBA formats by byte position, the ARGB ones as a native word
    // through qRed() and its siblings, which holds for either byte order.
    const bool rgbaBytes =
        image.format() == QImage::Format_RGBA8888 || image.format() == QImage::Format_RGBA8888_Premultiplied;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *in = image.constScanLine(y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x, in += 4) {
            int red, green, blue, alpha;
            if (rgbaBytes) {
                red = in[0], green = in[1], blue = in[2], alpha = in[3];
            } else {
                const QRgb word = *reinterpret_cast<const QRgb *>(in);
                red = qRed(word), green = qGreen(word), blue = qBlue(word), alpha = qAlpha(word);
            }
            // Over white: colour × alpha + 255 × (1 − alpha).
            const auto over = [&](int colour) {
                // The colour already carries its alpha, so only white's share is added: colour 64
                // with alpha 128 gives 64 + 127 = 191. The cap catches colours above their alpha,
                // such as 200 with alpha 100, which would give 355 and spill into the neighbouring
                // channel in qRgb().
                if (layout.premultiplied)
                    return std::min(255, colour + 255 - alpha);
                // Adding 127 rounds to the nearest value: colour 101 with alpha 128 gives 45313 /
                // 255, about 177.7, hence 178. Alpha 0 yields 255 and alpha 255 leaves the colour
                // as it was.
                return (colour * alpha + 255 * (255 - alpha) + 127) / 255;
            };
            line[x] = qRgb(over(red), over(green), over(blue));
        }
    }
    return out;
}

QImage invertedLuminance(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // Each grey value v becomes 255 − v, so 30 turns into 225. If the input was already
    // Grayscale8, grey may share its pixels; invertPixels() detaches first, so the caller's image
    // stays unchanged.
    if (!grey.isNull())
        grey.invertPixels();
    return grey;
}

} // namespace Zebrik
