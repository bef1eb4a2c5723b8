// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "humanreadable_p.h"

#include "logging_p.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <cmath>
#include <cstring>
#include <limits>

namespace Zebrik {

namespace {

// The text band in modules: a font of 9X gives digits about 6.5X tall
// (DejaVu Sans digits are 0.73 em), close to the OCR-B digits of ISO/IEC
// 15420's retail layout, under a gap of 1X.
constexpr qreal FontModules = 9;
constexpr qreal BaselineModules = 8;
constexpr qreal BandModules = 10;
// EAN-13's guard bars reach 5X below the others (ISO/IEC 15420 retail layout).
constexpr qreal GuardExtensionModules = 5;

// ISO/IEC 15420 EAN-13 symbol structure, modules from the start guard's
// first bar: the dark modules of the start, centre and end guards, and
// where each half's six digits of seven modules begin.
constexpr int Ean13GuardBars[] = {0, 2, 46, 48, 92, 94};
constexpr int Ean13LeftHalf = 3;
constexpr int Ean13RightHalf = 50;
constexpr int Ean13DigitModules = 7;

// ISO/IEC 15420: the check digit makes the sum of the digits, weighted 3
// and 1 alternately from the right, a multiple of ten.
QChar ean13CheckDigit(const QString &twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

// Characters the font cannot show as themselves.
QString printable(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

QString humanReadableText(BarcodeType type, const QVariant &payload)
{
    const QString text = payload.metaType().id() == QMetaType::QByteArray ? QString::fromLatin1(payload.toByteArray())
                                                                          : payload.toString();
    switch (type) {
    case BarcodeType::EAN13:
        if (!allDigits(text) || (text.size() != 12 && text.size() != 13))
            return QString();
        return text.size() == 12 ? text + ean13CheckDigit(text) : text;
    case BarcodeType::Code39:
        return printable(text.toUpper()); // the symbol carries upper case
    case BarcodeType::Code93:
    case BarcodeType::Code128:
    case BarcodeType::ITF:
    case BarcodeType::Codabar:
        return printable(text);
    default:
        return QString();
    }
}

TextLayout layoutText(BarcodeType type, const QVariant &payload, const QMargins &quietZone, int imageWidth)
{
    TextLayout layout;
    const QString text = humanReadableText(type, payload);
    if (text.isEmpty())
        return layout;
    layout.fontSize = FontModules;
    layout.baseline = BaselineModules;
    layout.band = BandModules;
    const int left = quietZone.left();
    if (type == BarcodeType::EAN13) {
        // The first digit stands in the left quiet zone, against the start guard.
        layout.items.append({text.left(1), left - Ean13DigitModules / 2.0});
        for (int i = 0; i < 6; ++i)
            layout.items.append({text.mid(1 + i, 1), left + Ean13LeftHalf + (i + 0.5) * Ean13DigitModules});
        for (int i = 0; i < 6; ++i)
            layout.items.append({text.mid(7 + i, 1), left + Ean13RightHalf + (i + 0.5) * Ean13DigitModules});
        for (const int bar : Ean13GuardBars)
            layout.guardBars.append(QRectF(left + bar, 0, 1, GuardExtensionModules));
        layout.maxWidth = Ean13DigitModules;
        return layout;
    }
    const int barsWidth = imageWidth - left - quietZone.right();
    layout.items.append({text, left + barsWidth / 2.0});
    layout.maxWidth = barsWidth;
    return layout;
}

int textBandPixels(const TextLayout &layout, int moduleWidth)
{
    if (layout.isEmpty())
        return 0;
    // Huge module widths give no image anyway; the band must not overflow.
    return int(qMin<qreal>(std::ceil(layout.band * moduleWidth), std::numeric_limits<int>::max()));
}

QImage addTextBand(const QImage &bars, const TextLayout &layout, int moduleWidth, const QColor &foreground, uint light)
{
    if (layout.isEmpty())
        return bars;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qCWarning(ZEBRIK_LOG) << "human-readable text needs a QGuiApplication for its font";
        return QImage();
    }
    const int band = textBandPixels(layout, moduleWidth);
    if (bars.isNull() || bars.depth() != 32 || qint64(bars.height()) + band > std::numeric_limits<int>::max())
        return QImage();
    QImage image(bars.width(), bars.height() + band, bars.format());
    if (image.isNull())
        return QImage();
    std::memcpy(image.bits(), bars.constBits(), size_t(bars.sizeInBytes()));
    for (int y = bars.height(); y < image.height(); ++y)
        std::fill_n(reinterpret_cast<quint32 *>(image.scanLine(y)), image.width(), quint32(light));

    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(foreground);
    for (const QRectF &guard : layout.guardBars) {
        // The guard's own pixels, copied down: the same colour as its bar.
        const int x = int(guard.x() * moduleWidth);
        const int width = int(guard.width() * moduleWidth);
        const int extension = qMin(band, int(guard.height() * moduleWidth));
        for (int y = bars.height(); y < bars.height() + extension; ++y) {
            std::memcpy(image.scanLine(y) + size_t(x) * 4, bars.constScanLine(bars.height() - 1) + size_t(x) * 4,
                        size_t(width) * 4);
        }
    }
    QFont font(QString::fromLatin1(HumanReadableFontFamily));
    font.setPixelSize(qMax(1, qRound(layout.fontSize * moduleWidth)));
    font.setStyleStrategy(QFont::PreferAntialias);
    const qreal maxWidth = layout.maxWidth * moduleWidth;
    for (const TextLayout::Item &item : layout.items) {
        QFont itemFont = font;
        const qreal width = QFontMetricsF(itemFont).horizontalAdvance(item.text);
        if (width > maxWidth && maxWidth > 0) // shrink a long payload to the bars' width
            itemFont.setPixelSize(qMax(1, int(font.pixelSize() * maxWidth / width)));
        painter.setFont(itemFont);
        painter.setPen(foreground);
        const qreal advance = QFontMetricsF(itemFont).horizontalAdvance(item.text);
        painter.drawText(
            QPointF(item.centre * moduleWidth - advance / 2, bars.height() + layout.baseline * moduleWidth), item.text);
    }
    painter.end();
    return image;
}

} // namespace Zebrik
