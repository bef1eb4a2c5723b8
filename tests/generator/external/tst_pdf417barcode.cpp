// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "roundtrip.h"

#include <external/pdf417barcode_p.h>

#include <QtTest/QtTest>

#include <limits>

using namespace Zebrik;

namespace {

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

} // namespace

class tst_Pdf417Barcode : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void bytesUseTheBinaryCharacterSet();
    void refusedContent();
    void preferredSize_data();
    void preferredSize();
    void imageIsOpaque();
};

void tst_Pdf417Barcode::roundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QByteArray>("expectedBytes");

    QTest::newRow("ASCII text") << QVariant(QStringLiteral("PDF417 stacked symbol, 0123456789"))
                                << QStringLiteral("PDF417 stacked symbol, 0123456789") << QByteArray();
    QTest::newRow("Latin-1 text") << QVariant(QStringLiteral("Café, Größe, ñandú"))
                                  << QStringLiteral("Café, Größe, ñandú") << QByteArray();
    QTest::newRow("bytes 0x00-0xFF") << QVariant(allByteValues()) << QString() << allByteValues();
}

void tst_Pdf417Barcode::roundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expectedText);
    QFETCH(QByteArray, expectedBytes);
    RoundTrip::verifyRoundTrip(BarcodeType::PDF417, ZXing::BarcodeFormat::PDF417, payload, expectedText, expectedBytes);
}

// Bytes are written with the binary character set, text with the writer's
// default: the same Latin-1 characters give two different symbols that read
// back the same.
void tst_Pdf417Barcode::bytesUseTheBinaryCharacterSet()
{
    const QString text = QStringLiteral("Größe 42");
    Barcode fromText = RoundTrip::makeBarcode(BarcodeType::PDF417, text, false);
    Barcode fromBytes = RoundTrip::makeBarcode(BarcodeType::PDF417, text.toLatin1(), false);
    const QImage textImage = fromText.toImage(fromText.minimumSize() * 2);
    const QImage bytesImage = fromBytes.toImage(fromBytes.minimumSize() * 2);
    QVERIFY(!RoundTrip::samePixels(textImage, bytesImage));
    QCOMPARE(ZebrikTest::readSymbol(textImage, ZXing::BarcodeFormat::PDF417).bytes, text.toLatin1());
    QCOMPARE(ZebrikTest::readSymbol(bytesImage, ZXing::BarcodeFormat::PDF417).bytes, text.toLatin1());
}

void tst_Pdf417Barcode::refusedContent()
{
    // An unpaired surrogate has no UTF-8 form.
    QTest::ignoreMessage(QtWarningMsg, "PDF417 cannot encode U+D800 at position 2");
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::PDF417, QStringLiteral("二") + QChar(0xd800), false);
    QVERIFY(barcode.toImage(QSizeF(2000, 2000)).isNull());
    QCOMPARE(barcode.error(), BarcodeError::InvalidCharacter);
    QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(0, 0));
    // More than the largest symbol holds.
    barcode.setData(QString(5000, u'a'));
    QVERIFY(barcode.toImage(QSizeF(20000, 20000)).isNull());
    // Far more: refused before the writer spends seconds on it.
    barcode.setData(QByteArray(10'000'000, '7'));
    QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
    // Long numeric data below the limit still makes a symbol.
    barcode.setData(QString(2600, u'7'));
    QVERIFY(!barcode.minimumSize().isEmpty());
}

void tst_Pdf417Barcode::preferredSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("factor");

    QTest::newRow("ratio 1") << 1.0 << 2;
    QTest::newRow("ratio 1.5") << 1.5 << 2;
    QTest::newRow("ratio 2") << 2.0 << 1;
    QTest::newRow("ratio 3") << 3.0 << 1;
    QTest::newRow("NaN") << std::numeric_limits<qreal>::quiet_NaN() << 1;
}

void tst_Pdf417Barcode::preferredSize()
{
    QFETCH(qreal, ratio);
    QFETCH(int, factor);
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::PDF417, QStringLiteral("Preferred size"), false);
    const QSizeF minimum = barcode.minimumSize();
    QVERIFY(!minimum.isEmpty());
    QCOMPARE(barcode.preferredSize(ratio), minimum * factor);
}

void tst_Pdf417Barcode::imageIsOpaque()
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::PDF417, QStringLiteral("opaque"), false);
    barcode.setForegroundColor(QColor(128, 0, 0, 50));
    barcode.setBackgroundColor(QColor(255, 255, 255, 0));
    const QImage image = barcode.toImage(barcode.minimumSize());
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255)); // the two-module quiet zone
    const QVector<bool> dark = RoundTrip::darkModules(image, qRgb(128, 0, 0));
    QVERIFY(dark.contains(true));
    for (int i = 0; i < dark.size(); ++i) {
        if (!dark[i])
            QCOMPARE(image.pixel(i % image.width(), i / image.width()), qRgb(255, 255, 255));
    }
}

QTEST_GUILESS_MAIN(tst_Pdf417Barcode)
#include "tst_pdf417barcode.moc"
