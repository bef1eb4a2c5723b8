// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "slideshowmaker.h"

#include "mediafiles.h"

#include <Zebrik/barcode.h>

#include <QtGui/QPainter>

bool SlideshowMaker::isAvailable() const
{
    return ZebrikTest::haveFfmpeg() && m_directory.isValid();
}

QUrl SlideshowMaker::slideshow(const QVariantList &slides, const QString &name)
{
    if (!isAvailable() || slides.isEmpty())
        return {};
    const QSize frameSize(480, 272);
    // A white slide last: ffmpeg shows the last picture for one frame only.
    const QVariantList all = slides + QVariantList{QVariant()};
    for (int i = 0; i < all.size(); ++i) {
        QImage picture(frameSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QVariantMap slide = all.at(i).toMap();
        if (!slide.isEmpty()) {
            auto barcode = Zebrik::Barcode::create(Zebrik::BarcodeType(slide.value(QStringLiteral("type")).toInt()));
            if (!barcode)
                return {};
            barcode->setData(slide.value(QStringLiteral("text")).toString());
            barcode->setQuietZone(Zebrik::QuietZone::Standard);
            // As many pixels per module as fit in two thirds of the width, at most 4.
            const QImage single = barcode->toImage(1, 1);
            const int scale = single.isNull() ? 1 : qBound(1, frameSize.width() * 2 / 3 / single.width(), 4);
            const QImage symbol = barcode->toImage(scale, 100);
            if (symbol.isNull() || symbol.width() > frameSize.width() || symbol.height() > frameSize.height()) {
                qWarning() << "cannot draw slide" << i << barcode->errorString() << symbol.size();
                return {};
            }
            // A symbol that moves between slides, as one held to a camera does.
            const QPoint room(frameSize.width() - symbol.width(), frameSize.height() - symbol.height());
            QPainter painter(&picture);
            painter.drawImage(QPoint(room.x() * (i % 3) / 2, room.y() * ((i + 1) % 3) / 2), symbol);
        }
        if (!picture.save(m_directory.filePath(QStringLiteral("%1-%2.png").arg(name).arg(i + 1))))
            return {};
    }
    const QString file = m_directory.filePath(name + QStringLiteral(".mp4"));
    // One slide a second, at ten frames a second: the scanner, which drops
    // the frames that arrive while it decodes, sees each slide many times.
    const bool encoded =
        ZebrikTest::runFfmpeg({QStringLiteral("-framerate"), QStringLiteral("1"), QStringLiteral("-i"),
                               m_directory.filePath(name + QStringLiteral("-%d.png")), QStringLiteral("-r"),
                               QStringLiteral("10"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                               QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), file});
    return encoded ? QUrl::fromLocalFile(file) : QUrl();
}
