// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QVariant>

#include <optional>

namespace Zebrik {

/**
 * The base of every encoder: the payload, the colours and the cached symbol
 * at one pixel per module. A subclass supplies renderImage() and nothing
 * else; caching, emptiness and the default preferred size live here.
 */
class AbstractBarcodePrivate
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

    /// The symbology's name as people write it ("Code 128", "EAN-13").
    QString symbologyName() const;
    /// Records why renderImage() gives no symbol and logs @p reason as a
    /// warning on "ox.zebrik" when @p log is true. Returns a null image, so
    /// that an encoder can write `return refuse(...)`.
    QImage refuse(BarcodeError error, const QString &reason, bool log = true);
    /// Refuses the character @p character at @p position (from 0), counted
    /// in code points of a text payload or in bytes of a byte payload.
    QImage refuseCharacter(qsizetype position, char32_t character);
    /// The payload as bytes for the encoders that carry bytes 0-255: text
    /// becomes Latin-1, and text with a character outside Latin-1 is
    /// refused (empty optional) through refuseCharacter().
    std::optional<QByteArray> latin1Payload();
    /// The UTF-8 bytes of @p text. An unpaired surrogate, which UTF-8 cannot
    /// carry (QString::toUtf8() would write '?' or U+FFFD for it), is refused
    /// through refuseCharacter() with an empty optional.
    std::optional<QByteArray> utf8Text(const QString &text);
    /// True when every character of @p text is below U+0100.
    static bool isLatin1(const QString &text);
    /// Refuses a linear payload whose symbol would not fit one QImage row.
    QImage refuseTooWide();

    QVariant payload;
    /// The encoder's image, as renderImage() made it.
    QImage cachedImage;
    /// Why there is no symbol for the payload; NoError while cachedImage
    /// holds one or none was asked for yet.
    BarcodeError symbolError = BarcodeError::NoError;
    QString symbolErrorString;
    /// Why the last toImage() gave no image although there is a symbol.
    BarcodeError imageError = BarcodeError::NoError;
    QString imageErrorString;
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
QByteArray payloadAsBytes(const QVariant &payload);

/// A character for a message: "é" (U+00E9) when it is printable, U+0007
/// when not; a byte of a byte payload as "byte 0xC3", or "*" (byte 0x2A)
/// for printable ASCII.
QString describeCharacter(char32_t character, bool isByte);

/// Nine entries from a nine-character pattern: true where the character is '1'.
QList<bool> barSequence(const char *pattern);

} // namespace Zebrik
