// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "roundtrip.h"

#include <external/zxingonedbarcode_p.h>

#include <QtTest/QtTest>

using namespace Zebrik;

Q_DECLARE_METATYPE(Zebrik::BarcodeType)

class tst_ZXingOneDBarcode : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void refusedContent_data();
    void refusedContent();
    void linearSizes();
    void imageIsOpaque();
};

void tst_ZXingOneDBarcode::roundTrip_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<int>("format");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expectedText");

    const int ean13 = int(ZXing::BarcodeFormat::EAN13);
    const int itf = int(ZXing::BarcodeFormat::ITF);
    const int codabar = int(ZXing::BarcodeFormat::Codabar);
    QTest::newRow("EAN-13, 12 digits: the writer adds the check digit")
        << BarcodeType::EAN13 << ean13 << QVariant(QStringLiteral("590123412345")) << QStringLiteral("5901234123457");
    QTest::newRow("EAN-13, 13 digits with a valid check digit")
        << BarcodeType::EAN13 << ean13 << QVariant(QStringLiteral("4006381333931")) << QStringLiteral("4006381333931");
    QTest::newRow("EAN-13 from bytes") << BarcodeType::EAN13 << ean13 << QVariant(QByteArray("978020137962"))
                                       << QStringLiteral("9780201379624");
    QTest::newRow("ITF, 14 digits") << BarcodeType::ITF << itf << QVariant(QStringLiteral("12345678901231"))
                                    << QStringLiteral("12345678901231");
    QTest::newRow("ITF, 6 digits") << BarcodeType::ITF << itf << QVariant(QStringLiteral("004711"))
                                   << QStringLiteral("004711");
    // The reader drops the start and stop characters by default.
    QTest::newRow("Codabar with start and stop A/B")
        << BarcodeType::Codabar << codabar << QVariant(QStringLiteral("A40156B")) << QStringLiteral("40156");
    QTest::newRow("Codabar with all data characters, start and stop C/D")
        << BarcodeType::Codabar << codabar << QVariant(QStringLiteral("C0123456789-$:/.+D"))
        << QStringLiteral("0123456789-$:/.+");
}

void tst_ZXingOneDBarcode::roundTrip()
{
    QFETCH(BarcodeType, type);
    QFETCH(int, format);
    QFETCH(QVariant, payload);
    QFETCH(QString, expectedText);
    RoundTrip::verifyRoundTrip(type, ZXing::BarcodeFormat(format), payload, expectedText, QByteArray());
}

void tst_ZXingOneDBarcode::refusedContent_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QVariant>("payload");

    QTest::newRow("EAN-13 with letters") << BarcodeType::EAN13 << QVariant(QStringLiteral("59012341234AB"));
    QTest::newRow("EAN-13 with a wrong check digit") << BarcodeType::EAN13 << QVariant(QStringLiteral("5901234123458"));
    QTest::newRow("EAN-13 with 11 digits") << BarcodeType::EAN13 << QVariant(QStringLiteral("59012341234"));
    QTest::newRow("ITF of odd length") << BarcodeType::ITF << QVariant(QStringLiteral("12345"));
    QTest::newRow("ITF with a letter") << BarcodeType::ITF << QVariant(QStringLiteral("12a4"));
    QTest::newRow("Codabar with a lower-case letter") << BarcodeType::Codabar << QVariant(QStringLiteral("A12x4B"));
    QTest::newRow("Codabar from a non-ASCII text") << BarcodeType::Codabar << QVariant(QStringLiteral("A1€4B"));
}

void tst_ZXingOneDBarcode::refusedContent()
{
    QFETCH(BarcodeType, type);
    QFETCH(QVariant, payload);
    Barcode barcode = RoundTrip::makeBarcode(type, payload, false);
    QVERIFY(barcode.toImage(QSizeF(1000, 100)).isNull());
    QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(0, 50));
}

void tst_ZXingOneDBarcode::linearSizes()
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::EAN13, QStringLiteral("590123412345"), false);
    QCOMPARE(barcode.dimensions(), Dimensionality::Linear);
    const QSizeF minimum = barcode.minimumSize();
    QVERIFY(minimum.width() >= 95); // 95 modules and the writer's quiet zone
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(2 * minimum.width(), qMax<qreal>(minimum.height(), 50)));
    // Stretched freely in height.
    QCOMPARE(barcode.toImage(QSizeF(minimum.width(), 77)).size(), QSize(int(minimum.width()), 77));
}

void tst_ZXingOneDBarcode::imageIsOpaque()
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::ITF, QStringLiteral("1234"), false);
    barcode.setForegroundColor(QColor(0, 0, 255, 40));
    barcode.setBackgroundColor(Qt::transparent);
    const QImage image = barcode.toImage(barcode.minimumSize());
    QVERIFY(!image.isNull());
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, 0);
        QVERIFY2(pixel == qRgb(0, 0, 255) || pixel == qRgb(0, 0, 0), qPrintable(QString::number(pixel, 16)));
    }
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0)); // the quiet zone: transparent black made opaque
}

QTEST_GUILESS_MAIN(tst_ZXingOneDBarcode)
#include "tst_zxingonedbarcode.moc"
