// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <symbolreader.h>

#include <QtCore/QVariant>
#include <QtTest/QtTest>

// What the tests of the three linear encoders share: making a symbol from a
// text or byte payload, and reading it back with the ZXing reader.
namespace LinearTestSupport {

/// A barcode of @p type holding @p payload (a QString or a QByteArray).
inline Zebrik::Barcode barcodeFor(Zebrik::BarcodeType type, const QVariant &payload)
{
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    if (payload.metaType().id() == QMetaType::QString)
        barcode->setData(payload.toString());
    else
        barcode->setData(payload.toByteArray());
    return std::move(*barcode);
}

/// The symbol at one pixel per module.
inline QImage unscaledImage(Zebrik::BarcodeType type, const QVariant &payload, const QColor &foreground = Qt::black,
                            const QColor &background = Qt::white)
{
    Zebrik::Barcode barcode = barcodeFor(type, payload);
    barcode.setForegroundColor(foreground);
    barcode.setBackgroundColor(background);
    return barcode.toImage(barcode.minimumSize());
}

/// Round-trip rows (columns "payload" as QVariant and "expected" as QString)
/// for the full-ASCII symbologies: every byte 0x00 to 0x7F alone and all of
/// them in one symbol, digit runs of 1 to 20 between letters, and lower case
/// mixed with control characters.
inline void addAsciiRows()
{
    QByteArray ascii;
    for (int byte = 0; byte < 0x80; ++byte) {
        const QByteArray payload(1, char(byte));
        QTest::addRow("byte 0x%02x", byte) << QVariant(payload) << QString::fromLatin1(payload);
        ascii.append(char(byte));
    }
    QTest::newRow("every ASCII byte in one symbol") << QVariant(ascii) << QString::fromLatin1(ascii);

    const QByteArray digits = "98765432109876543210";
    for (int length = 1; length <= 20; ++length) {
        const QByteArray payload = "A" + digits.left(length) + "z";
        QTest::addRow("%d digits between letters", length) << QVariant(payload) << QString::fromLatin1(payload);
    }
    const QByteArray mixed = "ab\x01\x02\x03"
                             "cd\tef\r\ngh\x1b[0m12\x7f";
    QTest::newRow("lower case and control characters mixed") << QVariant(mixed) << QString::fromLatin1(mixed);
}

/// Reads @p payload back with the ZXing reader after Barcode::toImage() has
/// enlarged it 1, 2 and 3 times in width and stretched it in height, painted
/// dark blue on pale yellow.
inline void verifyRoundTrip(Zebrik::BarcodeType type, const QVariant &payload, const QString &expected,
                            ZXing::BarcodeFormat format)
{
    Zebrik::Barcode barcode = barcodeFor(type, payload);
    barcode.setForegroundColor(QColor(0x1a, 0x23, 0x7e));
    barcode.setBackgroundColor(QColor(0xff, 0xf8, 0xe1));

    const QSizeF minimum = barcode.minimumSize();
    QCOMPARE(minimum.height(), 1.0);
    for (const int scale : {1, 2, 3}) {
        // Less than one more module of width must not change the factor.
        const QImage image = barcode.toImage(QSizeF(minimum.width() * scale + scale - 1, 30 * scale));
        QCOMPARE(image.size(), QSize(int(minimum.width()) * scale, 30 * scale));
        const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, format);
        QVERIFY2(reading.valid, qPrintable(QStringLiteral("not read at scale %1").arg(scale)));
        QCOMPARE(reading.format, format);
        QCOMPARE(reading.text, expected);
    }
}

} // namespace LinearTestSupport
