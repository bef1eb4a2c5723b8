// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtGui/QImage>

// Altered copies of an 8-bit grey picture that the still scanner reads when
// the picture as it is gives nothing. Each takes and gives Format_Grayscale8;
// a null or other picture gives the null image.

namespace Zebrik::GreyCopies {

/// Twice the width and height, interpolated linearly: a symbol of one or
/// two pixels per module gets enough pixels for the reader's edge finding.
QImage doubled(const QImage &grey);

/// Smoothed with the 3 × 3 binomial kernel (1 2 1 by 1 2 1, over 16), edges
/// repeated: single-pixel noise that splits bars and modules fades, edges
/// blur by less than a pixel.
QImage smoothed(const QImage &grey);

} // namespace Zebrik::GreyCopies
