// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <zxingwritercompat.h>

#include <QtCore/QMargins>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <string>

namespace Zebrik {

/**
 * The payload as the ZXing writer's input: a text gives one wide character
 * per Unicode code point (a surrogate pair becomes one character), bytes give
 * one wide character per byte with its unsigned value 0-255. Anything else
 * gives an empty string.
 */
std::wstring toWideString(const QVariant &payload);

/// The length of toWideString(@p payload), counted without converting.
qsizetype wideCharacterCount(const QVariant &payload);

/**
 * A writer's bit matrix as an ARGB32 image of the same size: set cells in
 * @p foreground, the others in @p background. Only the colours' RGB values
 * are used, so the image is always opaque.
 */
QImage matrixToImage(const ZXing::BitMatrix &matrix, const QColor &foreground, const QColor &background);

/**
 * Encodes @p payload with @p writer at the given minimum width and height
 * and paints the result. Content that the writer refuses (it throws
 * std::invalid_argument) gives a null image and, when @p refusal is given,
 * the writer's message there; any other exception passes. @p quietZone,
 * when given, receives the light margin around the set cells (the writer's
 * quiet zone), in pixels per side.
 */
QImage renderWithWriter(const ZXing::MultiFormatWriter &writer, const QVariant &payload, int width, int height,
                        const QColor &foreground, const QColor &background, QMargins *quietZone = nullptr,
                        QString *refusal = nullptr);

} // namespace Zebrik
