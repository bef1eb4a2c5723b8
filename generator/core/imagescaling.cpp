// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "imagescaling_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Zebrik {

namespace {

// Enlarges images by whole-number factors, repeating pixels without blending so that the edges
// between modules stay sharp. scaleFactor() derives a factor from a requested extent;
// replicatePixels() returns just the enlarged image, while replicatePixelsCentred() sets it in a
// frame of padding. Both check factors and sizes before they allocate, and take sub-byte formats
// through ARGB32. The helpers then widen each source row once and copy the result for the rest of
// its band, relying on those checks for their bounds.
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
        // std::fill_n returns the position after the last pixel written, so out moves on by fx
        // each time: pixels A B with fx 3 become AAABBB.
        out = std::fill_n(out, fx, in[x]);
    }
}

// Serves pixel sizes that have no matching integer type in the callers' switches, such as the 3
// bytes of RGB888, by copying each pixel bytewise fx times.
void replicateBytesRow(const uchar *source, uchar *target, int width, int fx, int bytesPerPixel)
{
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < fx; ++k) {
            std::memcpy(target, source + qsizetype(x) * bytesPerPixel, size_t(bytesPerPixel));
            target += bytesPerPixel;
        }
    }
}

} // namespace

int scaleFactor(qreal requested, int symbolExtent)
{
    if (symbolExtent <= 0)
        return 1;
    // For example, 100 requested for an extent of 29 gives about 3.45, which ends as 3 and an
    // enlarged extent of 87.
    const qreal factor = requested / symbolExtent;
    // The test is negated because NaN fails every comparison; factor < 1 would let it through to
    // the cast.
    if (!(factor >= 1)) // below 1, or NaN
        return 1;
    // Converting a floating-point value outside the range of int is undefined, so large values and
    // infinity are caught before the cast.
    if (factor >= qreal(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(factor); // truncation toward zero
}

namespace {

// Writes @p image enlarged by (fx, fy) into @p output with its top left
// corner at (left, top); the caller has checked that it fits.
void replicateInto(const QImage &image, int fx, int fy, QImage &output, int left, int top)
{
    const int bytesPerPixel = image.depth() / 8;
    const size_t rowBytes = size_t(image.width()) * fx * bytesPerPixel;
    const size_t leftBytes = size_t(left) * bytesPerPixel;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *source = image.constScanLine(y);
        // Source row y fills output rows top + y * fy onwards: with top 0 and fy 3, row 2 fills
        // rows 6 to 8.
        uchar *first = output.scanLine(top + y * fy) + leftBytes;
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
        // Starts at 1 because the band's first row is already written. Only rowBytes are copied,
        // which leaves pixels beside the enlarged image alone.
        for (int k = 1; k < fy; ++k)
            std::memcpy(output.scanLine(top + y * fy + k) + leftBytes, first, rowBytes);
    }
}

template<typename Pixel>
void fillSpan(uchar *row, int from, int count, uint value)
{
    std::fill_n(reinterpret_cast<Pixel *>(row) + from, count, Pixel(value));
}

// Sets @p count pixels of @p row from @p from on to @p value.
void fillPixels(uchar *row, int from, int count, uint value, int bytesPerPixel)
{
    // A side without slack has a count of 0.
    if (count <= 0)
        return;
    switch (bytesPerPixel) {
    case 4:
        fillSpan<quint32>(row, from, count, value);
        break;
    case 2:
        fillSpan<quint16>(row, from, count, value);
        break;
    case 1:
        fillSpan<quint8>(row, from, count, value);
        break;
    default: // formats of 3, 6 or 8 bytes: the value's low bytes, repeated
        for (int x = from; x < from + count; ++x)
            std::memcpy(row + size_t(x) * bytesPerPixel, &value, size_t(qMin(bytesPerPixel, 4)));
        break;
    }
}

// Writes @p image enlarged by (fx, fy) into @p output at @p inner, and
// @p padding around it. Each output row is written once: the first row of
// a band of identical rows in full, padding included, and the others
// copied from it whole.
void replicateCentred(const QImage &image, int fx, int fy, QImage &output, const QRect &inner, uint padding)
{
    const int bytesPerPixel = output.depth() / 8;
    const size_t lineBytes = size_t(output.width()) * bytesPerPixel;
    uchar *bits = output.bits(); // one detach for all rows
    const qsizetype stride = output.bytesPerLine();
    auto line = [bits, stride](int y) {
        return bits + y * stride;
    };

    // QRect::right() is the last column inside the rectangle, not the one after it: left 6 and
    // width 87 give 92, so a frame 100 wide has 7 columns remaining.
    const int rightPad = output.width() - inner.right() - 1;
    for (int y = 0; y < image.height(); ++y) {
        uchar *first = line(inner.top() + y * fy);
        fillPixels(first, 0, inner.left(), padding, bytesPerPixel);
        uchar *symbolStart = first + size_t(inner.left()) * bytesPerPixel;
        const uchar *source = image.constScanLine(y);
        switch (bytesPerPixel) {
        case 4:
            replicateRow<quint32>(source, symbolStart, image.width(), fx);
            break;
        case 8:
            replicateRow<quint64>(source, symbolStart, image.width(), fx);
            break;
        case 2:
            replicateRow<quint16>(source, symbolStart, image.width(), fx);
            break;
        case 1:
            replicateRow<quint8>(source, symbolStart, image.width(), fx);
            break;
        default:
            replicateBytesRow(source, symbolStart, image.width(), fx, bytesPerPixel);
            break;
        }
        // The right padding must be in place before the loop below, which copies the whole line.
        fillPixels(first, inner.right() + 1, rightPad, padding, bytesPerPixel);
        for (int k = 1; k < fy; ++k)
            std::memcpy(line(inner.top() + y * fy + k), first, lineBytes);
    }
    // The padding rows above and below: one filled, the others copied.
    const int below = inner.bottom() + 1;
    // Half-open row ranges, first row included and end row excluded.
    const int padRows[][2] = {{0, inner.top()}, {below, output.height()}};
    for (const auto &rows : padRows) {
        // With no slack below, rows[0] equals the output height, and filling that line would write
        // past the image.
        if (rows[0] >= rows[1])
            continue;
        fillPixels(line(rows[0]), 0, output.width(), padding, bytesPerPixel);
        for (int y = rows[0] + 1; y < rows[1]; ++y)
            std::memcpy(line(y), line(rows[0]), lineBytes);
    }
}

bool exceedsLimits(qint64 width, qint64 height)
{
    // The product is reached only when both sides fit an int, so it cannot overflow 64 bits.
    return width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()
        || width * height > MaxImagePixels;
}

} // namespace

QImage replicatePixels(const QImage &image, int fx, int fy)
{
    if (image.isNull() || fx < 1 || fy < 1)
        return QImage();
    // Widened before multiplying: 50000 pixels by a factor of 50000 would already overflow an int.
    const qint64 outWidth = qint64(image.width()) * fx;
    const qint64 outHeight = qint64(image.height()) * fy;
    if (exceedsLimits(outWidth, outHeight))
        return QImage();

    const int depth = image.depth();
    if (depth % 8 != 0) {
        // Sub-byte formats are never produced by the encoders; keep them exact
        // through a 32-bit detour.
        return replicatePixels(image.convertToFormat(QImage::Format_ARGB32), fx, fy)
            .convertToFormat(image.format(), image.colorTable());
    }

    // QImage leaves new pixels uninitialised; replicateInto() writes them all, as the size is
    // exactly the image times its factors.
    QImage output(int(outWidth), int(outHeight), image.format());
    if (output.isNull())
        return QImage();
    // Indexed8 pixels are positions in the colour table, so the copied values keep their colours
    // only with the same table.
    if (image.format() == QImage::Format_Indexed8)
        output.setColorTable(image.colorTable());
    replicateInto(image, fx, fy, output, 0, 0);
    return output;
}

QImage replicatePixelsCentred(const QImage &image, int fx, int fy, const QSize &size, uint padding)
{
    if (image.isNull() || fx < 1 || fy < 1 || size.width() < 0 || size.height() < 0)
        return QImage();
    const qint64 innerWidth = qint64(image.width()) * fx;
    const qint64 innerHeight = qint64(image.height()) * fy;
    // Checking the frame against the limits is enough, since the enlarged image has just been
    // found to fit inside it.
    if (innerWidth > size.width() || innerHeight > size.height() || exceedsLimits(size.width(), size.height()))
        return QImage();
    if (image.depth() % 8 != 0) {
        return replicatePixelsCentred(image.convertToFormat(QImage::Format_ARGB32), fx, fy, size, padding)
            .convertToFormat(image.format(), image.colorTable());
    }

    QImage output(size, image.format());
    if (output.isNull())
        return QImage();
    if (image.format() == QImage::Format_Indexed8)
        output.setColorTable(image.colorTable());
    // Halving rounds down: an enlarged width of 87 in a frame of 100 leaves 13, so 6 columns go
    // left and 7 right. The narrowing casts are in range because both inner extents fit the
    // int-sized frame.
    const QRect inner(int((size.width() - innerWidth) / 2), int((size.height() - innerHeight) / 2), int(innerWidth),
                      int(innerHeight));
    replicateCentred(image, fx, fy, output, inner, padding);
    return output;
}

} // namespace Zebrik
