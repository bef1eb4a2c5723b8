// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>

/// The ZXing reader for QML tests: reads what an item grabbed with
/// grabToImage() shows.
class SymbolReaderObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The text of the one symbol in @p image, any symbology; null when
    /// none is read. The image is read as it is, without a margin added.
    Q_INVOKABLE QVariant read(const QImage &image) const;
    /// The size of @p image in pixels (grab results are checked against the
    /// item's size).
    Q_INVOKABLE QSize sizeOf(const QImage &image) const;
    /// How many different colours @p image has: a symbol scaled by whole
    /// numbers with smooth sampling off has just its two.
    Q_INVOKABLE int colourCount(const QImage &image) const;
    /// The smallest rectangle holding every pixel of @p image in @p colour.
    Q_INVOKABLE QRect boundsOf(const QImage &image, const QColor &colour) const;
    /// The colour of the pixel at (@p x, @p y) of @p image.
    Q_INVOKABLE QColor pixel(const QImage &image, int x, int y) const;
};
