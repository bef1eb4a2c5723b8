// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"
#include "logging_p.h"
#include "quietzone_p.h"
#include "symbolrow_p.h"

#include <cmath>
#include <limits>

namespace Zebrik {

// Shared base of the barcode symbols: it turns a payload into a one-pixel-per-module image, frames
// that with a quiet zone, and supplies the text checks, error messages and sizes needed around it.
// ensureImage() is the hub: it stores the result of renderImage() in cachedImage and derives
// framedImage from it. Apart from the empty payload, failures here go through refuse(), which
// records the error and yields a null image. isSizeTooSmall() and preferredSizeFor() read
// framedImage as it stands, so ensureImage() has to run before them.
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
        // Any other type, an invalid QVariant included, counts as empty, so ensureImage() reports
        // EmptyData for it.
        return true;
    }
}

void AbstractBarcodePrivate::ensureImage()
{
    if (cachedImage.isNull()) {
        // Dropped first, so that no frame of an earlier symbol survives when the payload is empty
        // or rendering fails.
        framedImage = QImage();
        if (isEmpty()) {
            symbolError = BarcodeError::EmptyData;
            symbolErrorString = QStringLiteral("the payload is empty");
            return;
        }
        // wantedQuietZone() reads this margin below; a value left from an earlier symbol would
        // distort the new frame.
        imageQuietZone = QMargins();
        // A null result is stored too: an unencodable payload is tried again.
        symbolError = BarcodeError::NoError;
        symbolErrorString.clear();
        cachedImage = renderImage();
        // A reason recorded during renderImage() is kept. The reset to NoError above is what makes
        // a null image without a reason recognisable here.
        if (cachedImage.isNull() && symbolError == BarcodeError::NoError) {
            // Only an allocation of the one-pixel-per-module symbol fails unnamed.
            refuse(BarcodeError::ImageTooLarge,
                   QStringLiteral("the %1 symbol could not be allocated").arg(symbologyName()), false);
        }
    }
    // Separate from the rendering step: clearing framedImage alone gives a new frame, with the
    // current margins and background, without encoding again.
    if (framedImage.isNull() && !cachedImage.isNull()) {
        framedImage = reframeSymbol(cachedImage, imageQuietZone, wantedQuietZone(), background);
    }
}

QMargins AbstractBarcodePrivate::wantedQuietZone() const
{
    QMargins wanted = chosenQuietZone(type, dimensionality, quietZone, quietZoneModules, imageQuietZone);
    if (humanReadableText && type == BarcodeType::EAN13) {
        const QMargins standard = standardQuietZoneOf(type);
        // With text shown, the side margins of EAN-13 never drop below the standard ones: a chosen
        // 0 is raised, a larger value stays. Top and bottom remain as chosen.
        wanted.setLeft(qMax(wanted.left(), standard.left()));
        wanted.setRight(qMax(wanted.right(), standard.right()));
    }
    return wanted;
}

bool AbstractBarcodePrivate::isSizeTooSmall(const QSizeF &size) const
{
    // The framed width and height include the quiet zone, and an exact fit is large enough.
    return size.width() < framedImage.width() || size.height() < framedImage.height();
}

QString AbstractBarcodePrivate::symbologyName() const
{
    return Barcode::symbologyName(type);
}

QImage AbstractBarcodePrivate::refuse(BarcodeError error, const QString &reason, bool log)
{
    symbolError = error;
    symbolErrorString = reason;
    if (log)
        qCWarning(ZEBRIK_LOG).noquote() << reason;
    return QImage();
}

QImage AbstractBarcodePrivate::refuseCharacter(qsizetype position, char32_t character)
{
    const bool isByte = payload.metaType().id() == QMetaType::QByteArray;
    // Positions are counted from 0 in the code and from 1 in the message: index 0 reads "position
    // 1".
    return refuse(BarcodeError::InvalidCharacter,
                  QStringLiteral("%1 cannot encode %2 at position %3")
                      .arg(symbologyName(), describeCharacter(character, isByte))
                      .arg(position + 1));
}

QImage AbstractBarcodePrivate::refuseTooWide()
{
    return refuse(BarcodeError::DataTooLong,
                  QStringLiteral("too long for %1: the symbol would be wider than the widest image "
                                 "row, %2 pixels")
                      .arg(symbologyName())
                      .arg(MaximumSymbolRowWidth));
}

std::optional<QByteArray> AbstractBarcodePrivate::latin1Payload()
{
    if (payload.metaType().id() != QMetaType::QString)
        return payload.toByteArray();
    const QString text = payload.toString();
    qsizetype codePoint = 0;
    // Stops at the first unit above 0xFF. All units before it are single code points, so codePoint
    // equals i here.
    for (qsizetype i = 0; i < text.size(); ++i, ++codePoint) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x100)
            continue;
        char32_t character = unit;
        // Joins a surrogate pair so that the message names the real character: D83D DE00 is
        // reported as U+1F600. A lone surrogate is reported as itself.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character = QChar::surrogateToUcs4(unit, text.at(i + 1).unicode());
        refuseCharacter(codePoint, character);
        return std::nullopt;
    }
    return text.toLatin1();
}

std::optional<QByteArray> AbstractBarcodePrivate::utf8Text(const QString &text)
{
    qsizetype codePoint = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++codePoint) {
        const QChar unit = text.at(i);
        if (!unit.isSurrogate())
            continue;
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // The pair takes two units but one position: after one emoji, a lone surrogate at
            // index 2 is reported at position 2.
            ++i;
            continue;
        }
        // A lone surrogate has no UTF-8 form; toUtf8() would silently substitute another
        // character.
        refuseCharacter(codePoint, unit.unicode());
        return std::nullopt;
    }
    return text.toUtf8();
}

bool AbstractBarcodePrivate::isLatin1(const QString &text)
{
    for (const QChar unit : text) {
        if (unit.unicode() > 0xff)
            return false;
    }
    return true;
}

namespace {

// Rounds half away from zero and clamps to the 32-bit range; NaN gives 0.
qreal roundedDimension(qreal value)
{
    if (std::isnan(value))
        return 0;
    const qreal rounded = std::round(value);
    return qBound<qreal>(std::numeric_limits<qint32>::min(), rounded, std::numeric_limits<qint32>::max());
}

} // namespace

QSizeF AbstractBarcodePrivate::preferredSizeFor(qreal devicePixelRatio)
{
    const int w = framedImage.width();
    const int h = framedImage.height();
    const bool lowDensity = devicePixelRatio < 2; // false for NaN
    if (dimensionality == Dimensionality::Matrix) {
        // A framed matrix symbol 25 modules wide prefers 100 units below a ratio of 2, and 50 from
        // there on.
        const qreal factor = lowDensity ? 4.0 : 2.0;
        return QSizeF(roundedDimension(factor * w), roundedDimension(factor * h));
    }
    // Widened to 64 bits before doubling, so the product cannot overflow int. Only the width
    // scales; the height is the image's own, but at least 50.
    const qint64 width = lowDensity ? 2 * qint64(w) : w;
    return QSizeF(qreal(width), qreal(qMax(h, 50)));
}

QByteArray payloadAsBytes(const QVariant &payload)
{
    // Unlike latin1Payload(), this does not check for characters above 0xFF, which toLatin1()
    // cannot preserve.
    if (payload.metaType().id() == QMetaType::QString)
        return payload.toString().toLatin1();
    return payload.toByteArray();
}

QString describeCharacter(char32_t character, bool isByte)
{
    // At least four digits, padded with zeros: 0x41 gives "0041", from which the byte form takes
    // the last two, "41".
    const QString code = QStringLiteral("%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    if (isByte) {
        if (character > 0x20 && character < 0x7f)
            return QStringLiteral("\"%1\" (byte 0x%2)").arg(QChar(char16_t(character))).arg(code.right(2));
        return QStringLiteral("byte 0x%1").arg(code.right(2));
    }
    const QString text = QString::fromUcs4(&character, 1);
    // The range and surrogate tests come first, so the QChar lookups see only valid code points.
    // Spaces and control characters appear by code alone, as they would be invisible in quotes.
    const bool printable = character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF)
        && QChar::isPrint(character) && !QChar::isSpace(character);
    if (printable)
        return QStringLiteral("\"%1\" (U+%2)").arg(text, code);
    return QStringLiteral("U+%1").arg(code);
}

QList<bool> barSequence(const char *pattern)
{
    QList<bool> bars;
    bars.reserve(9);
    // Reads exactly nine characters without looking for a terminator, so the pattern must have
    // that many. Anything but '1' becomes false: "100100001" sets entries 0, 3 and 8.
    for (int i = 0; i < 9; ++i)
        bars.append(pattern[i] == '1');
    return bars;
}

} // namespace Zebrik
