// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtGui/QImage>

namespace Zebrik {

/// The largest output toImage() makes: 2^28 pixels (1 GiB at 32 bits per
/// pixel). Larger requests give a null image instead of an allocation that
/// would exhaust memory while the pixels are written.
inline constexpr qint64 MaxImagePixels = qint64(1) << 28;

/// The whole-number factor by which @p symbolExtent pixels fit into
/// @p requested: truncated toward zero, at least 1. NaN counts as 1 and
/// infinity as the largest int.
int scaleFactor(qreal requested, int symbolExtent);

/**
 * @p image enlarged by pixel replication: output pixel (X, Y) is input pixel
 * (X / fx, Y / fy), alpha included, in the same format. Returns a null image
 * when the factors are not positive or the output cannot be allocated.
 */
QImage replicatePixels(const QImage &image, int fx, int fy);

/**
 * @p image enlarged by pixel replication as replicatePixels() does, centred
 * in an image of @p size (any odd pixel of slack goes right and down) whose
 * other pixels are @p padding, a pixel value of the image's format. The
 * enlarged image must fit @p size. Returns a null image when it does not,
 * when the factors are not positive, when @p size exceeds 2^28 pixels, or
 * when the output cannot be allocated.
 */
QImage replicatePixelsCentred(const QImage &image, int fx, int fy, const QSize &size, uint padding);

} // namespace Zebrik
