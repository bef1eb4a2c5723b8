// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "premultiplied_p.h"

#include <QtCore/QtNumeric>
#include <QtCore/qfloat16.h>

#include <cmath>
#include <cstring>

namespace Zebrik {

namespace {

// Where QImage keeps the colour channels of its packed premultiplied formats
// (Qt 6, QImage::Format). The 16- and 32-bit pixels are native-endian words;
// the 24-bit ones are three bytes read most significant first, as Qt's own
// 24-bit pixel type stores them. Alpha sits in the bits left over.
struct PackedLayout
{
    QImage::Format format;
    int bytesPerPixel;
    // Each shift is the position of the channel's lowest bit in the word packedPixel() returns,
    // not a byte offset. In the first row below, blue takes bits 8 to 12, green 13 to 18 and red
    // 19 to 23, which leaves bits 0 to 7 to alpha.
    int redShift, redBits, greenShift, greenBits, blueShift, blueBits;
};
// clang-format off
constexpr PackedLayout packedLayouts[] = {
    // format                                bytes  red      green     blue
    {QImage::Format_ARGB8565_Premultiplied,  3,     19, 5,   13, 6,    8, 5},
    {QImage::Format_ARGB6666_Premultiplied,  3,     12, 6,    6, 6,    0, 6},
    {QImage::Format_ARGB8555_Premultiplied,  3,     18, 5,   13, 5,    8, 5},
    {QImage::Format_ARGB4444_Premultiplied,  2,      8, 4,    4, 4,    0, 4},
    {QImage::Format_A2BGR30_Premultiplied,   4,      0, 10,  10, 10,  20, 10},
    {QImage::Format_A2RGB30_Premultiplied,   4,     20, 10,  10, 10,   0, 10},
};
// clang-format on

const PackedLayout *packedLayout(QImage::Format format)
{
    for (const PackedLayout &layout : packedLayouts) {
        if (layout.format == format)
            return &layout;
    }
    // Null doubles as the answer "not a packed premultiplied format", on which isPremultiplied()
    // relies.
    return nullptr;
}

quint32 packedPixel(const uchar *bytes, int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 2: {
        quint16 word;
        // Copied rather than read through a cast pointer, which would need the bytes to be aligned
        // for the word.
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    case 3:
        // Built by shifts, so the bytes 0x12, 0x34, 0x56 give 0x123456 on a host of either byte
        // order.
        return quint32(bytes[0]) << 16 | quint32(bytes[1]) << 8 | bytes[2];
    default: {
        quint32 word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    }
}

// An unsigned channel of @p bits bits, rounded to 8 bits.
uchar eightBits(quint32 value, int bits)
{
    // The mask also drops the higher channels that callers leave in the shifted pixel. Adding half
    // the maximum rounds to nearest: 16 of 5 bits gives (4080 + 15) / 31 = 132. For 16 bits, the
    // widest channel used here, the sum still fits in 32 bits.
    const quint32 maximum = (quint32(1) << bits) - 1;
    return uchar(((value & maximum) * 255 + maximum / 2) / maximum);
}

uchar eightBits(float value)
{
    if (!(value > 0)) // NaN too
        return 0;
    // Caught before the rounding, so infinity and values above one never reach lround() or wrap in
    // the narrowing to a byte.
    if (value >= 1)
        return 255;
    return uchar(std::lround(value * 255));
}

// Four native-endian channels of type T per pixel, red, green, blue, alpha.
template<typename T, typename Convert>
void readChannels(const QImage &image, QImage &out, Convert convert)
{
    for (int y = 0; y < image.height(); ++y) {
        // Fetched anew for each row, since rows may end in padding that the pixel steps do not
        // cover.
        const uchar *in = image.constScanLine(y);
        uchar *rgb = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x, in += 4 * sizeof(T)) {
            // Stops before the fourth channel, alpha; the step of four channels in the outer loop
            // skips it.
            for (int channel = 0; channel < 3; ++channel) {
                T value;
                std::memcpy(&value, in + channel * sizeof(T), sizeof(T));
                *rgb++ = convert(value);
            }
        }
    }
}

void readPacked(const QImage &image, QImage &out, const PackedLayout &layout)
{
    for (int y = 0; y < image.height(); ++y) {
        const uchar *in = image.constScanLine(y);
        uchar *rgb = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x, in += layout.bytesPerPixel) {
            const quint32 pixel = packedPixel(in, layout.bytesPerPixel);
            *rgb++ = eightBits(pixel >> layout.redShift, layout.redBits);
            *rgb++ = eightBits(pixel >> layout.greenShift, layout.greenBits);
            *rgb++ = eightBits(pixel >> layout.blueShift, layout.blueBits);
        }
    }
}

} // namespace

bool isPremultiplied(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return true;
    default:
        return packedLayout(format) != nullptr;
    }
}

QImage shownOverBlack(const QImage &image)
{
    // This check is what lets the default case below dereference its table lookup.
    if (image.isNull() || !isPremultiplied(image.format()))
        return {};
    QImage out(image.size(), QImage::Format_RGB888);
    // The allocation can fail, so a null result may also mean that memory ran out.
    if (out.isNull())
        return {};
    switch (image.format()) {
    case QImage::Format_ARGB32_Premultiplied: {
        // Native-endian 0xAARRGGBB words.
        const PackedLayout argb32{image.format(), 4, 16, 8, 8, 8, 0, 8};
        readPacked(image, out, argb32);
        break;
    }
    case QImage::Format_RGBA8888_Premultiplied:
        readChannels<quint8>(image, out, [](quint8 value) { return value; });
        break;
    case QImage::Format_RGBA64_Premultiplied:
        readChannels<quint16>(image, out, [](quint16 value) { return eightBits(value, 16); });
        break;
    case QImage::Format_RGBA16FPx4_Premultiplied:
        readChannels<qfloat16>(image, out, [](qfloat16 value) { return eightBits(float(value)); });
        break;
    case QImage::Format_RGBA32FPx4_Premultiplied:
        readChannels<float>(image, out, [](float value) { return eightBits(value); });
        break;
    default:
        // Never null here: the cases above take each format that isPremultiplied() names itself,
        // so the rest come from the table. A format added to its switch needs a case here as well.
        readPacked(image, out, *packedLayout(image.format()));
        break;
    }
    return out;
}

} // namespace Zebrik
