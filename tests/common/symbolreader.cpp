// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbolreader.h"

#include <QtGui/QPainter>

namespace ZebrikTest {

// Draws the image over a white canvas with a margin, reduces it to 8-bit luminance and hands that
// buffer to ZXing. A null image and an image without a valid symbol both give a default Reading.
Reading readSymbol(const QImage &image, ZXing::BarcodeFormats formats, int margin)
{
    Reading reading;
    if (image.isNull())
        return reading;

    QImage canvas(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner scope ends the painter before the canvas is converted.
        QPainter painter(&canvas);
        painter.drawImage(margin, margin, image);
    }
    const QImage gray = canvas.convertToFormat(QImage::Format_Grayscale8);

    ZXing::ReaderOptions options;
    options.setFormats(formats);
    options.setTryHarder(true);
    // The view only borrows gray's pixels, and its rows may be padded, hence the explicit stride.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), Zebrik::ZXingCompat::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, options);
    if (!result.isValid())
        return reading;
    reading.valid = true;
    reading.format = result.format();
    reading.text = QString::fromStdString(result.text());
    const auto &bytes = result.bytes();
    reading.bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    return reading;
}

} // namespace ZebrikTest
