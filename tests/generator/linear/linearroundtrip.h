#pragma once

#include <Zebrik/barcode.h>

#include <symbolreader.h>

#include <QtCore/QVariant>
#include <QtTest/QtTest>

namespace LinearRoundTrip {

/// Reads @p payload (a QString or a QByteArray) back with the ZXing reader
/// after Barcode::toImage() has enlarged it 1, 2 and 3 times in width and
/// stretched it in height, painted dark blue on pale yellow.
inline void verifyRoundTrip(Zebrik::BarcodeType type, const QVariant &payload, const QString &expected,
                            ZXing::BarcodeFormat format)
{
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    QVERIFY(barcode);
    if (payload.metaType().id() == QMetaType::QString)
        barcode->setData(payload.toString());
    else
        barcode->setData(payload.toByteArray());
    barcode->setForegroundColor(QColor(0x1a, 0x23, 0x7e));
    barcode->setBackgroundColor(QColor(0xff, 0xf8, 0xe1));

    const QSizeF minimum = barcode->minimumSize();
    QCOMPARE(minimum.height(), 1.0);
    for (const int scale : {1, 2, 3}) {
        // Less than one more module of width must not change the factor.
        const QImage image = barcode->toImage(QSizeF(minimum.width() * scale + scale - 1, 30 * scale));
        QCOMPARE(image.size(), QSize(int(minimum.width()) * scale, 30 * scale));
        const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, format);
        QVERIFY2(reading.valid, qPrintable(QStringLiteral("not read at scale %1").arg(scale)));
        QCOMPARE(reading.format, format);
        QCOMPARE(reading.text, expected);
    }
}

} // namespace LinearRoundTrip
