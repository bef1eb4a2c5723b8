// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"
#include "quietzone_p.h"

#include <cmath>
#include <limits>

namespace Zebrik {

AbstractBarcodePrivate::AbstractBarcodePrivate(Dimensionality dimensionality)
    : dimensionality(dimensionality)
{
}

AbstractBarcodePrivate::~AbstractBarcodePrivate() = default;

bool AbstractBarcodePrivate::isEmpty() const
{
    switch (payload.metaType().id()) {
    case QMetaType::QByteArray:
        return payload.toByteArray().isEmpty();
    case QMetaType::QString:
        return payload.toString().isEmpty();
    default:
        return true;
    }
}

void AbstractBarcodePrivate::ensureImage()
{
    if (cachedImage.isNull()) {
        framedImage = QImage();
        if (isEmpty())
            return;
        imageQuietZone = QMargins();
        // A null result is stored too: an unencodable payload is tried again.
        cachedImage = renderImage();
    }
    if (framedImage.isNull() && !cachedImage.isNull()) {
        framedImage = reframeSymbol(cachedImage, imageQuietZone, wantedQuietZone(), background);
    }
}

QMargins AbstractBarcodePrivate::wantedQuietZone() const
{
    QMargins wanted = chosenQuietZone(type, dimensionality, quietZone, quietZoneModules, imageQuietZone);
    if (humanReadableText && type == BarcodeType::EAN13) {
        const QMargins standard = standardQuietZoneOf(type);
        wanted.setLeft(qMax(wanted.left(), standard.left()));
        wanted.setRight(qMax(wanted.right(), standard.right()));
    }
    return wanted;
}

bool AbstractBarcodePrivate::isSizeTooSmall(const QSizeF &size) const
{
    return size.width() < framedImage.width() || size.height() < framedImage.height();
}

namespace {

// Rounds half away from zero and clamps to the 32-bit range; NaN gives 0.
qreal roundedDimension(qreal value)
{
    if (std::isnan(value))
        return 0;
    const qreal rounded = std::round(value);
    return qBound<qreal>(std::numeric_limits<qint32>::min(), rounded,
                         std::numeric_limits<qint32>::max());
}

} // namespace

QSizeF AbstractBarcodePrivate::preferredSizeFor(qreal devicePixelRatio)
{
    const int w = framedImage.width();
    const int h = framedImage.height();
    const bool lowDensity = devicePixelRatio < 2; // false for NaN
    if (dimensionality == Dimensionality::Matrix) {
        const qreal factor = lowDensity ? 4.0 : 2.0;
        return QSizeF(roundedDimension(factor * w), roundedDimension(factor * h));
    }
    const qint64 width = lowDensity ? 2 * qint64(w) : w;
    return QSizeF(qreal(width), qreal(qMax(h, 50)));
}

QByteArray payloadAsBytes(const QVariant &payload)
{
    if (payload.metaType().id() == QMetaType::QString)
        return payload.toString().toLatin1();
    return payload.toByteArray();
}

QList<bool> barSequence(const char *pattern)
{
    QList<bool> bars;
    bars.reserve(9);
    for (int i = 0; i < 9; ++i)
        bars.append(pattern[i] == '1');
    return bars;
}

} // namespace Zebrik
