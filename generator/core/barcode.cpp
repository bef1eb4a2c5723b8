// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"
#include "imagescaling_p.h"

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
}

void Barcode::setData(const QByteArray &data)
{
    if (!d)
        return;
    d->payload = QVariant(data);
    d->cachedImage = QImage();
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
    }
}

void Barcode::setBackgroundColor(const QColor &color)
{
    if (d->background != color) {
        d->background = color;
        d->cachedImage = QImage();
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

QImage Barcode::toImage(const QSizeF &size)
{
    d->ensureImage();
    const QImage &symbol = d->cachedImage;
    if (symbol.isNull() || d->isSizeTooSmall(size))
        return QImage();

    int fx = scaleFactor(size.width(), symbol.width());
    int fy = scaleFactor(size.height(), symbol.height());
    if (d->dimensionality == Dimensionality::Matrix)
        fx = fy = qMin(fx, fy); // square modules
    return replicatePixels(symbol, fx, fy);
}

} // namespace Zebrik
