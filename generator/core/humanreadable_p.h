// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QImage>

namespace Zebrik {

/// The font of the human-readable text: DejaVu Sans, from the
/// fonts-dejavu-core package.
inline constexpr const char *HumanReadableFontFamily = "DejaVu Sans";

/**
 * Where the human-readable text of a linear symbol goes, in modules, with
 * x from the left edge of the image (quiet zone included) and y from the
 * bottom of the bars.
 */
struct TextLayout
{
    struct Item
    {
        QString text;
        qreal centre = 0;
    };
    QList<Item> items;
    qreal fontSize = 0; ///< font size (em), in modules
    qreal baseline = 0; ///< below the bars
    qreal band = 0;     ///< the height added below the bars
    qreal maxWidth = 0; ///< the widest an item may be drawn
    /// Dark modules drawn down into the band: EAN-13's guard bars, as
    /// (x, width) with y 0 and the guard extension as height.
    QList<QRectF> guardBars;

    bool isEmpty() const { return items.isEmpty(); }
};

/// The text shown under a symbol of @p type: EAN-13's 13 digits (the check
/// digit computed when 12 are given), Code 39 in upper case, the others the
/// payload; control characters shown as U+FFFD. Empty for matrix symbologies
/// and for EAN-13 content other than 12 or 13 digits.
QString humanReadableText(BarcodeType type, const QVariant &payload);

/**
 * The layout of humanReadableText() under a linear symbol of @p type whose
 * one-pixel-per-module image is @p imageWidth wide with @p quietZone around
 * the bars. EAN-13 gets the retail layout: the first digit left of the
 * symbol, two groups of six under the halves, the guard bars extended.
 */
TextLayout layoutText(BarcodeType type, const QVariant &payload, const QMargins &quietZone, int imageWidth);

/**
 * @p bars (a linear symbol @p moduleWidth pixels per module) with the text
 * band of @p layout added below, drawn in @p foreground on @p light pixels.
 * Needs a QGuiApplication for the font; returns a null image without one, or
 * when the image cannot be allocated.
 */
QImage addTextBand(const QImage &bars, const TextLayout &layout, int moduleWidth, const QColor &foreground, uint light);

/// The height in pixels that addTextBand() adds at @p moduleWidth.
int textBandPixels(const TextLayout &layout, int moduleWidth);

} // namespace Zebrik
