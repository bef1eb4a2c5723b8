// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "readback.h"

#include <Zebrik/imagescanner.h>

#include <QtCore/QStringConverter>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

using namespace Zebrik;

namespace ReadBack {

namespace {

// The quiet zone laid around the symbol, in modules: ISO/IEC 15417 asks 10
// for Code 128, the widest of the symbologies here; matrix codes need less.
constexpr int quietZoneModules = 10;
// Pixels per module for the reader, and the height of a linear symbol.
constexpr int matrixModulePixels = 4;
constexpr int linearModulePixels = 2;
constexpr int linearHeight = 24;
// A larger copy would cost the reader seconds; such symbols are not read.
constexpr qint64 maximumPixels = qint64(1) << 24;
// zxing-cpp 1.4's ITF reader returns no fewer than six digits.
constexpr int itfMinimumDigits = 6;

Format::BarcodeFormat readerFormat(BarcodeType type)
{
    switch (type) {
    case BarcodeType::QRCode:
        return Format::QRCode;
    case BarcodeType::DataMatrix:
        return Format::DataMatrix;
    case BarcodeType::Aztec:
        return Format::Aztec;
    case BarcodeType::Code39:
        return Format::Code39;
    case BarcodeType::Code93:
        return Format::Code93;
    case BarcodeType::Code128:
        return Format::Code128;
    case BarcodeType::PDF417:
        return Format::PDF417;
    case BarcodeType::EAN13:
        return Format::EAN13;
    case BarcodeType::ITF:
        return Format::ITF;
    case BarcodeType::Codabar:
        return Format::Codabar;
    }
    return Format::NoFormat;
}

// The symbol black on white, each module several pixels, inside a white
// quiet zone; a null image when that copy would be too large to read.
QImage readableCopy(BarcodeType type, const QVariant &payload)
{
    std::optional<Barcode> barcode = Barcode::create(type);
    if (!barcode)
        return QImage();
    if (payload.metaType().id() == QMetaType::QString)
        barcode->setData(payload.toString());
    else
        barcode->setData(payload.toByteArray());
    const QSizeF minimum = barcode->minimumSize();
    if (minimum.isEmpty())
        return QImage();
    const bool linear = barcode->dimensions() == Dimensionality::Linear;
    const int factor = linear ? linearModulePixels : matrixModulePixels;
    const QSizeF size(minimum.width() * factor, linear ? linearHeight : minimum.height() * factor);
    const int margin = quietZoneModules * factor;
    if ((size.width() + 2 * margin) * (size.height() + 2 * margin) > double(maximumPixels))
        return QImage();
    const QImage symbol = barcode->toImage(size);
    if (symbol.isNull())
        return QImage();
    QImage copy(symbol.width() + 2 * margin, symbol.height() + 2 * margin, QImage::Format_RGB32);
    if (copy.isNull())
        return QImage();
    copy.fill(Qt::white);
    QPainter painter(&copy);
    painter.drawImage(margin, margin, symbol);
    return copy;
}

bool isCodabarStartStop(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('D');
}

// Codabar data between its start and stop characters, when it has them.
QString withoutStartStop(const QString &text)
{
    if (text.size() >= 2 && isCodabarStartStop(text.front()) && isCodabarStartStop(text.back()))
        return text.mid(1, text.size() - 2);
    return text;
}

// GS1 General Specifications, 7.9.1: weights 1 and 3 from the left of
// twelve digits, the check digit completes the sum to a multiple of 10.
QChar ean13CheckDigit(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The text a faithful symbol reads, after the symbology's documented
// normalisation. Byte payloads go through it as Latin-1 characters.
QString expectedText(BarcodeType type, const QString &payload, bool isText)
{
    switch (type) {
    case BarcodeType::QRCode:
    case BarcodeType::DataMatrix:
        return isText ? payload.trimmed() : payload;
    case BarcodeType::Code39: {
        QString upper = payload;
        for (QChar &c : upper) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
        }
        return upper;
    }
    case BarcodeType::EAN13:
        return payload.size() == 12 && allDigits(payload) ? payload + ean13CheckDigit(payload) : payload;
    case BarcodeType::Codabar:
        return withoutStartStop(payload);
    default:
        return payload;
    }
}

bool isLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

// Whether @p text, read from a symbol, is @p bytes in one of the character
// sets the reader chooses among for data that declares none.
bool textCarriesBytes(const QString &text, const QByteArray &bytes)
{
    if (text.toUtf8() == bytes || (isLatin1(text) && text.toLatin1() == bytes))
        return true;
    QStringEncoder shiftJis("Shift_JIS");
    if (!shiftJis.isValid())
        return false;
    const QByteArray encoded = shiftJis.encode(text);
    return !shiftJis.hasError() && encoded == bytes;
}

bool matches(BarcodeType type, const QVariant &payload, const ScanResult &result)
{
    const bool isText = payload.metaType().id() == QMetaType::QString;
    // Bytes are compared as bytes; Latin-1 maps each to one character for
    // the normalisations, which touch ASCII only.
    const QString normalised =
        expectedText(type, isText ? payload.toString() : QString::fromLatin1(payload.toByteArray()), isText);
    if (result.hasText()) {
        const QString reading = type == BarcodeType::Codabar ? withoutStartStop(result.text()) : result.text();
        return isText ? reading == normalised : textCarriesBytes(reading, normalised.toLatin1());
    }
    const QByteArray reading = result.binaryData();
    if (!isText)
        return reading == normalised.toLatin1();
    return reading == normalised.toUtf8() || (isLatin1(normalised) && reading == normalised.toLatin1());
}

QString unreadReason(BarcodeType type, const QVariant &payload)
{
    if (type == BarcodeType::ITF) {
        const qsizetype digits =
            payload.metaType().id() == QMetaType::QString ? payload.toString().size() : payload.toByteArray().size();
        if (digits < itfMinimumDigits)
            return QStringLiteral("the reader takes ITF of %1 digits or more").arg(itfMinimumDigits);
    }
    return QString();
}

} // namespace

Outcome check(BarcodeType type, const QVariant &payload)
{
    Outcome outcome;
    const QImage copy = readableCopy(type, payload);
    if (copy.isNull()) {
        outcome.kind = Outcome::Unchecked;
        outcome.reason = QStringLiteral("the symbol is too large to read back");
        return outcome;
    }
    const ScanResult result = ImageScanner::scan(copy, readerFormat(type));
    if (!result.hasContent()) {
        outcome.kind = Outcome::Unread;
        outcome.reason = unreadReason(type, payload);
        return outcome;
    }
    outcome.kind = matches(type, payload, result) ? Outcome::Matches : Outcome::Differs;
    outcome.reading = quoted(result.content());
    return outcome;
}

QString quoted(const QVariant &content)
{
    if (content.metaType().id() == QMetaType::QByteArray) {
        const QByteArray bytes = content.toByteArray();
        return bytes.isEmpty() ? QStringLiteral("no bytes")
                               : QStringLiteral("bytes ") + QString::fromLatin1(bytes.toHex(' '));
    }
    QString text;
    for (const QChar c : content.toString()) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            text += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            text += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            text += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            text += QLatin1String("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace ReadBack
