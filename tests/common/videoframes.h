// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtMultimedia/QVideoFrame>

namespace ZebrikTest {

/// A white 8-bit grey picture of @p size with a QR Code of @p text drawn at
/// @p topLeft, @p moduleSize pixels per module (quiet zone included).
QImage qrPicture(const QString &text, QSize size = {320, 240}, QPoint topLeft = {40, 30}, int moduleSize = 4);

/**
 * A frame in @p format that shows @p picture (8-bit grey): the luminance of
 * every pixel holds the grey value, while chroma, alpha, padding and the
 * bits below 8-bit precision of 16-bit samples hold noise. With
 * @p bottomToTop the rows are stored bottom first and the surface format says
 * so. Format_Jpeg frames hold the encoded JPEG bytes. Format_YUV420P10 frames
 * come from ffmpeg through QMediaPlayer (Qt 6.4 allocates that format with one
 * byte per sample) and cannot be bottom-to-top. An invalid frame when the
 * format cannot be built.
 */
QVideoFrame makeFrame(const QImage &picture, QVideoFrameFormat::PixelFormat format, bool bottomToTop = false);

/// The pixel formats makeFrame() builds from ordinary memory.
QList<QVideoFrameFormat::PixelFormat> memoryPixelFormats();

} // namespace ZebrikTest
