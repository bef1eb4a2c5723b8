// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"
#include "imagescaling_p.h"
#include "quietzone_p.h"
#include "svgwriter_p.h"

#include <cmath>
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
    return QSizeF(d->framedImage.size());
}

QSizeF Barcode::preferredSize(qreal devicePixelRatio) const
{
    d->ensureImage();
    return d->preferredSizeFor(devicePixelRatio);
}

QImage Barcode::toImage(const QSizeF &size)
{
    return toImage(size, ImagePlacement::Fitted);
}

namespace {

// The whole pixels of a requested extent for a centred image: NaN is the
// symbol's own extent; past the int range the image cannot be made anyway.
int requestedPixels(qreal extent, int symbolExtent)
{
    if (std::isnan(extent))
        return symbolExtent;
    if (extent >= qreal(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(extent); // fractions dropped; not negative after isSizeTooSmall()
}

// The bar height of linear symbols, in modules, unless one is given.
constexpr int DefaultBarModules = 50;

} // namespace

QImage Barcode::toImage(const QSizeF &size, ImagePlacement placement)
{
    d->ensureImage();
    const QImage &symbol = d->framedImage;
    if (symbol.isNull() || d->isSizeTooSmall(size))
        return QImage();

    int fx = scaleFactor(size.width(), symbol.width());
    int fy = scaleFactor(size.height(), symbol.height());
    if (d->dimensionality == Dimensionality::Matrix)
        fx = fy = qMin(fx, fy); // square modules
    if (placement != ImagePlacement::Centred)
        return replicatePixels(symbol, fx, fy);
    const QSize exact(requestedPixels(size.width(), symbol.width()), requestedPixels(size.height(), symbol.height()));
    return replicatePixelsCentred(symbol, fx, fy, exact, lightPixel(symbol, quietZoneMargins(), d->background));
}

QImage Barcode::toImage(int pixelsPerModule, int barHeight)
{
    d->ensureImage();
    const QImage &symbol = d->framedImage;
    if (symbol.isNull() || pixelsPerModule < 1)
        return QImage();
    if (d->dimensionality == Dimensionality::Matrix)
        return replicatePixels(symbol, pixelsPerModule, pixelsPerModule);
    // Linear images are one module high per pixel row; the height is the
    // bar height, 50 modules unless given.
    const qint64 height = barHeight > 0 ? barHeight : qint64(DefaultBarModules) * pixelsPerModule;
    const int fy = int(qMin<qint64>(std::numeric_limits<int>::max(), qMax<qint64>(1, height / symbol.height())));
    return replicatePixels(symbol, pixelsPerModule, fy);
}

QByteArray Barcode::toSvg(qreal moduleWidth, int barHeight)
{
    d->ensureImage();
    if (d->framedImage.isNull() || !(moduleWidth > 0) || std::isinf(moduleWidth))
        return QByteArray();
    SvgSymbol symbol;
    symbol.image = d->framedImage;
    symbol.lightPixel = lightPixel(d->framedImage, quietZoneMargins(), d->background);
    if (d->dimensionality == Dimensionality::Linear)
        symbol.rowModules = qMax(1, (barHeight > 0 ? barHeight : DefaultBarModules) / d->framedImage.height());
    return symbolToSvg(symbol, moduleWidth, d->foreground, d->background);
}

void Barcode::setQuietZone(QuietZone zone, int modules)
{
    if (!d)
        return;
    const int clamped = qBound(0, modules, MaximumQuietZoneModules);
    if (zone == d->quietZone && clamped == d->quietZoneModules)
        return;
    d->quietZone = zone;
    d->quietZoneModules = clamped;
    d->framedImage = QImage();
}

QuietZone Barcode::quietZone() const
{
    return d->quietZone;
}

int Barcode::quietZoneModules() const
{
    return d->quietZoneModules;
}

QMargins Barcode::quietZoneMargins() const
{
    d->ensureImage();
    if (d->cachedImage.isNull())
        return QMargins();
    return chosenQuietZone(d->type, d->dimensionality, d->quietZone, d->quietZoneModules, d->imageQuietZone);
}

QMargins Barcode::standardQuietZone(BarcodeType type)
{
    return standardQuietZoneOf(type);
}

} // namespace Zebrik
