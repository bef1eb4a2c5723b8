// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"
#include "imagescaling_p.h"

#include <limits>

namespace Zebrik {

Barcode::Barcode(std::unique_ptr<AbstractBarcodePrivate> &&d) noexcept
    : d(std::move(d))
{
}

Barcode::Barcode(Barcode &&other) noexcept = default;

Barcode &Barcode::operator=(Barcode &&other) noexcept
{
    if (this != &other)
        d = std::move(other.d); // destroys the encoder held before
    return *this;
}

Barcode::~Barcode() = default;

void Barcode::setData(const QString &data)
{
    if (!d)
        return;
    d->payload = QVariant(data);
    d->cachedImage = QImage();
    d->imageError = BarcodeError::NoError;
}

void Barcode::setData(const QByteArray &data)
{
    if (!d)
        return;
    d->payload = QVariant(data);
    d->cachedImage = QImage();
    d->imageError = BarcodeError::NoError;
}

QString Barcode::data() const
{
    if (d->payload.metaType().id() == QMetaType::QString)
        return d->payload.toString();
    return QString();
}

QByteArray Barcode::byteArrayData() const
{
    if (d->payload.metaType().id() == QMetaType::QByteArray)
        return d->payload.toByteArray();
    return QByteArray();
}

QColor Barcode::foregroundColor() const
{
    return d->foreground;
}

QColor Barcode::backgroundColor() const
{
    return d->background;
}

void Barcode::setForegroundColor(const QColor &color)
{
    if (d->foreground != color) {
        d->foreground = color;
        d->cachedImage = QImage();
        d->imageError = BarcodeError::NoError;
    }
}

void Barcode::setBackgroundColor(const QColor &color)
{
    if (d->background != color) {
        d->background = color;
        d->cachedImage = QImage();
        d->imageError = BarcodeError::NoError;
    }
}

BarcodeType Barcode::format() const
{
    return d->type;
}

Dimensionality Barcode::dimensions() const
{
    return d->dimensionality;
}

QSizeF Barcode::minimumSize() const
{
    d->ensureImage();
    return QSizeF(d->cachedImage.size());
}

QSizeF Barcode::preferredSize(qreal devicePixelRatio) const
{
    d->ensureImage();
    return d->preferredSizeFor(devicePixelRatio);
}

namespace {

QString sizeText(qreal width, qreal height)
{
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

} // namespace

QImage Barcode::toImage(const QSizeF &size)
{
    d->imageError = BarcodeError::NoError;
    d->imageErrorString.clear();
    d->ensureImage();
    const QImage &symbol = d->cachedImage;
    if (symbol.isNull())
        return QImage(); // the reason is in symbolError
    if (d->isSizeTooSmall(size)) {
        d->imageError = BarcodeError::SizeTooSmall;
        d->imageErrorString = QStringLiteral("the size %1 is smaller than the symbol's minimum size, %2 pixels")
                                  .arg(sizeText(size.width(), size.height()),
                                       sizeText(symbol.width(), symbol.height()));
        return QImage();
    }

    int fx = scaleFactor(size.width(), symbol.width());
    int fy = scaleFactor(size.height(), symbol.height());
    if (d->dimensionality == Dimensionality::Matrix)
        fx = fy = qMin(fx, fy); // square modules
    QImage image = replicatePixels(symbol, fx, fy);
    if (image.isNull()) {
        const qint64 width = qint64(symbol.width()) * fx;
        const qint64 height = qint64(symbol.height()) * fy;
        d->imageError = BarcodeError::ImageTooLarge;
        d->imageErrorString = width * height > MaxImagePixels || width > std::numeric_limits<int>::max()
                || height > std::numeric_limits<int>::max()
            ? QStringLiteral("an image of %1 pixels would exceed the largest image made, %2 pixels")
                  .arg(sizeText(width, height))
                  .arg(MaxImagePixels)
            : QStringLiteral("an image of %1 pixels could not be allocated").arg(sizeText(width, height));
    }
    return image;
}

BarcodeError Barcode::error() const
{
    if (!d)
        return BarcodeError::NoError;
    d->ensureImage();
    return d->symbolError != BarcodeError::NoError ? d->symbolError : d->imageError;
}

QString Barcode::errorString() const
{
    if (!d)
        return QString();
    d->ensureImage();
    return d->symbolError != BarcodeError::NoError ? d->symbolErrorString : d->imageErrorString;
}

} // namespace Zebrik
