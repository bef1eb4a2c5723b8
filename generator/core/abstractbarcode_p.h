// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QVariant>

namespace Zebrik {

/**
 * The base of every encoder: the payload, the colours and the cached symbol
 * at one pixel per module. A subclass supplies renderImage() and nothing
 * else; caching, emptiness and the default preferred size live here.
 */
class ZEBRIK_EXPORT_TEST_ONLY AbstractBarcodePrivate
{
public:
    explicit AbstractBarcodePrivate(Dimensionality dimensionality);
    virtual ~AbstractBarcodePrivate();

    AbstractBarcodePrivate(const AbstractBarcodePrivate &) = delete;
    AbstractBarcodePrivate &operator=(const AbstractBarcodePrivate &) = delete;

    /// The unscaled symbol for the current payload and colours, or a null
    /// image when the payload cannot be encoded. Never called with an empty
    /// payload.
    virtual QImage renderImage() = 0;
    /// The preferred display size of framedImage; ensureImage() has run before.
    virtual QSizeF preferredSizeFor(qreal devicePixelRatio);

    /// True for no payload, an empty string or an empty byte array.
    bool isEmpty() const;
    /// Builds cachedImage when it is null and the payload is not empty, and
    /// framedImage from it when that is null.
    void ensureImage();
    /// True when @p size is narrower or lower than framedImage. NaN
    /// components compare as not smaller.
    bool isSizeTooSmall(const QSizeF &size) const;

    QVariant payload;
    /// The encoder's image, as renderImage() made it.
    QImage cachedImage;
    /// The light margin renderImage() left around the symbol in cachedImage,
    /// in pixels (one pixel per module) per side; set by renderImage().
    QMargins imageQuietZone;
    /// cachedImage with the chosen quiet zone: what the size queries and
    /// the images start from. Null when cachedImage is, or when the quiet
    /// zone choice changed since it was made.
    QImage framedImage;
    QuietZone quietZone = QuietZone::Symbology;
    int quietZoneModules = 0;
    bool humanReadableText = false;

    /// The quiet zone of framedImage, in modules per side: the choice, and
    /// for EAN-13 with text at least the standard's, which holds a digit.
    QMargins wantedQuietZone() const;
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    Dimensionality dimensionality;
    BarcodeType type = BarcodeType::QRCode;
};

/// The payload as bytes: text becomes Latin-1 (characters outside it '?').
ZEBRIK_EXPORT_TEST_ONLY QByteArray payloadAsBytes(const QVariant &payload);

/// Nine entries from a nine-character pattern: true where the character is '1'.
ZEBRIK_EXPORT_TEST_ONLY QList<bool> barSequence(const char *pattern);

} // namespace Zebrik
