// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace Zebrik {

/// The largest quiet zone setQuietZone() accepts, in modules per side.
inline constexpr int MaximumQuietZoneModules = 1000;

/// The standard minimum quiet zone of @p type in modules (null margins for a
/// value outside the enumeration).
QMargins standardQuietZoneOf(BarcodeType type);

/**
 * The quiet zone, in modules per side, that @p zone gives a symbol of @p type
 * whose encoder leaves @p own around it. Linear symbols get none at the top
 * and bottom except what their encoder leaves.
 */
QMargins chosenQuietZone(BarcodeType type, Dimensionality dimensionality, QuietZone zone, int modules,
                         const QMargins &own);

/**
 * @p image with its own quiet zone @p own (pixels per side) replaced by
 * @p wanted, in the same format. The new margin takes the colour of the
 * image's own quiet zone where it has one (encoders that paint opaque
 * pixels keep them opaque), @p background otherwise. Returns @p image itself
 * when the margins are equal, and a null image when the result would exceed
 * 2^28 pixels or cannot be allocated.
 */
QImage reframeSymbol(const QImage &image, const QMargins &own, const QMargins &wanted, const QColor &background);

/**
 * The pixel value of a light module in @p framed, a 32-bit image made by
 * reframeSymbol() with @p quietZone around the symbol: its top left pixel
 * where there is a quiet zone, @p background in the image's format otherwise.
 */
uint lightPixel(const QImage &framed, const QMargins &quietZone, const QColor &background);

} // namespace Zebrik
