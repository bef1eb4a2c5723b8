// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtGui/QImage>

namespace Zebrik {

/// Whether @p format keeps its colour premultiplied by alpha.
bool isPremultiplied(QImage::Format format);

/**
 * What the premultiplied @p image shows over black, as an opaque
 * Format_RGB888 picture: each colour channel as stored, scaled to 8 bits,
 * alpha dropped. A colour channel above its alpha (a value no premultiplied
 * colour can have, yet one a QImage over caller memory may hold) shows as
 * itself, as Qt draws it over black; a floating-point channel is clamped to
 * [0, 1], NaN reads as 0. Our own code, because Qt 6.4's conversions out of
 * premultiplied formats index colour tables with the unpremultiplied value
 * and read far outside them on such pixels (SIGSEGV for ARGB32_Premultiplied
 * and RGBA64_Premultiplied to Grayscale8).
 *
 * A null image for a null image or a format that is not premultiplied.
 */
QImage shownOverBlack(const QImage &image);

} // namespace Zebrik
