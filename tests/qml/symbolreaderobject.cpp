// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbolreaderobject.h"

#include "symbolreader.h"

#include <QtCore/QSet>
#include <QtGui/QColor>

// Gives QML tests plain values taken from an image: the decoded text, or facts gathered by walking
// its pixels. Each method works only on the image passed in and keeps no state, so calls may come
// in any order.
QVariant SymbolReaderObject::read(const QImage &image) const
{
    // No margin of the reader's own: the item must show its quiet zone.
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, ZXing::BarcodeFormats{}, 0);
    // Null, not an empty string, lets a test tell an unread picture from text.
    if (!reading.valid)
        return QVariant::fromValue(nullptr);
    return reading.text;
}

QSize SymbolReaderObject::sizeOf(const QImage &image) const
{
    return image.size();
}

QColor SymbolReaderObject::pixel(const QImage &image, int x, int y) const
{
    if (!image.valid(x, y))
        return QColor();
    return image.pixelColor(x, y);
}

int SymbolReaderObject::colourCount(const QImage &image) const
{
    // One 32-bit layout lets rows be read as QRgb whatever the source format; colours differing
    // only in alpha count separately.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(line[x]);
    }
    return int(colours.size());
}

QRect SymbolReaderObject::boundsOf(const QImage &image, const QColor &colour) const
{
    // Starts null, so the first match sets it; with no match it stays null.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
