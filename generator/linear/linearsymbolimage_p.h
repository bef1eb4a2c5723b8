// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QMargins>
#include <QtGui/QImage>

namespace Zebrik {

/// Width in pixels of the quiet zone that the linear encoders put on each
/// side of their symbols.
constexpr int LinearQuietZone = 10;

/**
 * A one-pixel-high QImage::Format_ARGB32 image with room for @p moduleCount
 * modules between two quiet zones of LinearQuietZone pixels, every pixel set
 * to @p light. The encoders then write their dark modules starting at
 * firstModule(). Returns a null image when it cannot be allocated, also
 * for a module count past what a QImage row can hold.
 */
QImage blankLinearSymbol(qsizetype moduleCount, QRgb light);

/// The quiet zone of an image made by blankLinearSymbol(), per side.
constexpr QMargins LinearImageQuietZone(LinearQuietZone, 0, LinearQuietZone, 0);

/// The pixel of module 0 in an image made by blankLinearSymbol().
inline QRgb *firstModule(QImage &image)
{
    return reinterpret_cast<QRgb *>(image.scanLine(0)) + LinearQuietZone;
}

} // namespace Zebrik
