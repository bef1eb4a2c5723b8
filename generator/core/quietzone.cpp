// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "quietzone_p.h"

#include <cstring>

namespace Zebrik {

namespace {

// The minimum quiet zone of each symbology, in modules (X), from the quiet
// zone clause of its standard. Matrix symbols need it on all four sides;
// linear symbols on the left and the right, where the scanner must see
// light before the first bar and after the last.
struct QuietZoneEntry
{
    BarcodeType type;
    int left;
    int right;
    int topAndBottom;
};

// clang-format off
constexpr QuietZoneEntry StandardQuietZones[] = {
    // symbology            left right top/bottom  standard
    {BarcodeType::QRCode,      4,    4,    4},  // ISO/IEC 18004:2015, quiet zone: 4X on all sides
    {BarcodeType::DataMatrix,  1,    1,    1},  // ISO/IEC 16022:2006, quiet zone: 1X on all sides
    {BarcodeType::Aztec,       0,    0,    0},  // ISO/IEC 24778:2008, no quiet zone required
    {BarcodeType::PDF417,      2,    2,    2},  // ISO/IEC 15438:2015, quiet zone: 2X on all sides
    {BarcodeType::Code39,     10,   10,    0},  // ISO/IEC 16388:2007, quiet zone: 10X
    {BarcodeType::Code93,     10,   10,    0},  // AIM USS Code 93 (1993), quiet zone: 10X
    {BarcodeType::Code128,    10,   10,    0},  // ISO/IEC 15417:2007, quiet zone: 10X
    {BarcodeType::EAN13,      11,    7,    0},  // ISO/IEC 15420:2009, EAN-13: 11X left, 7X right
    {BarcodeType::ITF,        10,   10,    0},  // ISO/IEC 16390:2007, quiet zone: 10X
    {BarcodeType::Codabar,    10,   10,    0},  // ANSI/AIM BC3-1995 (EN 798:1995), quiet zone: 10X
};
// clang-format on

// The largest image made from a symbol, as for toImage(): 2^28 pixels.
constexpr qint64 MaxPixels = qint64(1) << 28;

} // namespace

QMargins standardQuietZoneOf(BarcodeType type)
{
    for (const QuietZoneEntry &entry : StandardQuietZones) {
        if (entry.type == type)
            return QMargins(entry.left, entry.topAndBottom, entry.right, entry.topAndBottom);
    }
    return QMargins();
}

QMargins chosenQuietZone(BarcodeType type, Dimensionality dimensionality, QuietZone zone, int modules,
                         const QMargins &own)
{
    const bool linear = dimensionality == Dimensionality::Linear;
    // A linear encoder's image may have light rows above or below the bars;
    // they are part of its height, not of a quiet zone to replace.
    const int ownTop = linear ? own.top() : 0;
    const int ownBottom = linear ? own.bottom() : 0;
    switch (zone) {
    case QuietZone::Symbology:
        return own;
    case QuietZone::Modules:
        if (linear)
            return QMargins(modules, ownTop, modules, ownBottom);
        return QMargins(modules, modules, modules, modules);
    case QuietZone::Standard: {
        const QMargins standard = standardQuietZoneOf(type);
        QMargins result(qMax(standard.left(), modules), qMax(standard.top(), modules), qMax(standard.right(), modules),
                        qMax(standard.bottom(), modules));
        if (linear) {
            result.setTop(ownTop);
            result.setBottom(ownBottom);
        }
        return result;
    }
    }
    return own;
}

uint lightPixel(const QImage &framed, const QMargins &quietZone, const QColor &background)
{
    if ((quietZone.left() > 0 || quietZone.top() > 0) && framed.depth() == 32)
        return *reinterpret_cast<const quint32 *>(framed.constScanLine(0));
    QImage pixel(1, 1, framed.depth() == 32 ? framed.format() : QImage::Format_ARGB32);
    pixel.fill(background);
    return *reinterpret_cast<const quint32 *>(pixel.constScanLine(0));
}

QImage reframeSymbol(const QImage &image, const QMargins &own, const QMargins &wanted, const QColor &background)
{
    if (image.isNull() || own == wanted)
        return image;
    const QRect symbol = image.rect().marginsRemoved(own);
    if (symbol.isEmpty())
        return QImage();
    const qint64 width = qint64(symbol.width()) + wanted.left() + wanted.right();
    const qint64 height = qint64(symbol.height()) + wanted.top() + wanted.bottom();
    if (width * height > MaxPixels)
        return QImage();
    if (image.depth() != 32) // the encoders make 32-bit images only
        return reframeSymbol(image.convertToFormat(QImage::Format_ARGB32), own, wanted, background);

    QImage framed(int(width), int(height), image.format());
    if (framed.isNull())
        return QImage();
    if (own.left() > 0 || own.top() > 0)
        framed.fill(*reinterpret_cast<const quint32 *>(image.constScanLine(0))); // the encoder's light pixel
    else
        framed.fill(background);

    constexpr int bytesPerPixel = 4;
    for (int y = 0; y < symbol.height(); ++y) {
        const uchar *source = image.constScanLine(symbol.top() + y) + qsizetype(symbol.left()) * bytesPerPixel;
        uchar *target = framed.scanLine(wanted.top() + y) + qsizetype(wanted.left()) * bytesPerPixel;
        std::memcpy(target, source, size_t(symbol.width()) * bytesPerPixel);
    }
    return framed;
}

} // namespace Zebrik
