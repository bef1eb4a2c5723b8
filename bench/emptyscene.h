// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Pictures with nothing readable, 1920 × 1080 unless asked otherwise: the nothing-found case, the
// common one for video and the dearest for the still scanner's further reads.
#pragma once

#include <zxingcompat.h>

#include <QtCore/QRandomGenerator>
#include <QtCore/QSysInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace ZebrikBench {

enum class Scene { Blank, Cluttered };

// Blank: light grey noise. Cluttered: the noise under dark rectangles,
// lines and ellipses of every size, edges that the detectors look at.
inline QImage emptyScene(Scene scene, QImage::Format format, QSize size = QSize(1920, 1080))
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(2026);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 190 + int(random.bounded(60));
            line[x] = qRgb(grey, grey, grey);
        }
    }
    if (scene == Scene::Cluttered) {
        QPainter painter(&image);
        for (int i = 0; i < 400; ++i) {
            const QColor colour = QColor::fromHsv(int(random.bounded(360)), 200, int(random.bounded(200)));
            const QRect rect(int(random.bounded(size.width())), int(random.bounded(size.height())),
                             4 + int(random.bounded(120)), 4 + int(random.bounded(120)));
            if (i % 3 == 0)
                painter.fillRect(rect, colour);
            else if (i % 3 == 1)
                painter.setPen(QPen(colour, 1 + int(random.bounded(6)))),
                    painter.drawLine(rect.topLeft(), rect.bottomRight());
            else
                painter.setPen(QPen(colour, 3)), painter.drawEllipse(rect);
        }
    }
    return image.convertToFormat(format);
}

// The reader's layout of @p format's pixels, for a view of them in place.
inline ZXing::ImageFormat readerLayout(QImage::Format format)
{
    if (format == QImage::Format_Grayscale8)
        return Zebrik::ZXingCompat::ImageFormat::Lum;
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? Zebrik::ZXingCompat::ImageFormat::BGRA
                                                         : Zebrik::ZXingCompat::ImageFormat::ARGB;
}

} // namespace ZebrikBench
