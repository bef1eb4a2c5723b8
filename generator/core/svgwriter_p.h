// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace Zebrik {

/// A line of human-readable text in an SVG document, in module units.
struct SvgText
{
    QString text;
    qreal x = 0;        ///< the centre of the text
    qreal baseline = 0; ///< the baseline
    qreal size = 0;     ///< the font size
};

/// What symbolToSvg() draws, in modules (the viewBox's user units).
struct SvgSymbol
{
    /// The symbol with its quiet zone, one pixel per module (a linear symbol
    /// one pixel high); pixels equal to lightPixel are light.
    QImage image;
    uint lightPixel = 0;
    /// How many modules high each pixel row is drawn: 1 for matrix symbols,
    /// the bar height for linear ones.
    int rowModules = 1;
    /// Extra dark rectangles (extended guard bars) and space below the
    /// symbol for the text, in modules.
    QList<QRectF> extraBars;
    qreal textHeight = 0;
    QList<SvgText> texts;
};

/**
 * A standalone SVG 1.1 document of @p symbol: a viewBox in modules, a
 * physical size of @p moduleMillimetres per module, the background as a
 * rectangle unless fully transparent, the dark modules as one path of
 * rectangles (runs of dark modules on a row merged, identical rows merged),
 * colours with their alpha as fill-opacity, and the texts as text elements
 * in DejaVu Sans.
 */
QByteArray symbolToSvg(const SvgSymbol &symbol, qreal moduleMillimetres, const QColor &foreground,
                       const QColor &background);

} // namespace Zebrik
