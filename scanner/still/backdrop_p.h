// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtGui/QImage>

namespace Zebrik {

/// Whether @p image, of a format with alpha, has a pixel that is not fully
/// opaque. Reads 32-bit formats directly, others through Qt's pixel access
/// after a straight ARGB32 copy; false for formats without alpha.
bool hasTranslucentPixels(const QImage &image);

/**
 * What @p image shows over white, as an opaque Format_RGB32 picture: a
 * transparent background reads as white paper, not as black. Premultiplied
 * 32-bit pixels whose colour exceeds their alpha saturate to white. Formats
 * other than ARGB32, RGBA8888 and their premultiplied forms are first
 * converted to straight ARGB32 by Qt (never from a premultiplied format,
 * which Qt 6.4 converts unsafely: those come null). A null image for a null
 * image or a premultiplied format other than the two 32-bit ones.
 */
QImage shownOverWhite(const QImage &image);

/// @p image as 8-bit grey with its luminance inverted (light on dark read
/// as dark on light). @p image is opaque, or composited already.
QImage invertedLuminance(const QImage &image);

} // namespace Zebrik
