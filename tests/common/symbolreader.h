// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <zxingcompat.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace ZebrikTest {

/// What the ZXing reader found in an image.
struct Reading
{
    bool valid = false;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
    QString text;     ///< the decoded text, UTF-8 decoded
    QByteArray bytes; ///< the raw decoded bytes, before any character set
};

/**
 * Reads one symbol of @p formats from a generated image. The image is laid
 * on a white quiet zone of @p margin pixels first (semi-transparent colours
 * are composed over white), so a symbol rendered without a quiet zone of its
 * own, or at one pixel per module, is read like a printed one.
 */
Reading readSymbol(const QImage &image, ZXing::BarcodeFormats formats, int margin = 10);

} // namespace ZebrikTest
