// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <symbolreader.h>

#include <QtTest/QtTest>

// Round trips of generated symbols through the ZXing reader, shared by the
// tests of the outside encoders.
namespace RoundTrip {

// Non-default colours with enough contrast for a scanner: dark blue on
// pale yellow.
inline const QColor Ink(0, 0, 128);
inline const QColor Paper(255, 255, 200);

// The height given to linear symbols; matrix symbols keep square modules.
constexpr qreal LinearHeight = 40;

inline QImage renderAtScale(Zebrik::Barcode &barcode, int scale)
{
    const QSizeF minimum = barcode.minimumSize();
    const qreal height =
        barcode.dimensions() == Zebrik::Dimensionality::Linear ? LinearHeight : minimum.height() * scale;
    return barcode.toImage(QSizeF(minimum.width() * scale, height));
}

inline Zebrik::Barcode makeBarcode(Zebrik::BarcodeType type, const QVariant &payload, bool coloured)
{
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    if (payload.metaType().id() == QMetaType::QByteArray)
        barcode->setData(payload.toByteArray());
    else
        barcode->setData(payload.toString());
    if (coloured) {
        barcode->setForegroundColor(Ink);
        barcode->setBackgroundColor(Paper);
    }
    return std::move(*barcode);
}

// Generates @p payload at scales 1 and 3, in black on white and in Ink on
// Paper, and reads each image back. Each reading must give @p expectedText
// (when not null) and @p expectedBytes (when not null).
//
// The ZXing reader (1.4) does not find Data Matrix symbols drawn at one
// pixel per module, nor does dmtxread; for such a symbology pass
// @p smallestReadableScale 2: the scale-1 image is then checked to hold
// exactly the modules of the scale-3 image, which is read.
inline void verifyRoundTrip(Zebrik::BarcodeType type, ZXing::BarcodeFormat format, const QVariant &payload,
                            const QString &expectedText, const QByteArray &expectedBytes, int smallestReadableScale = 1)
{
    for (const bool coloured : {false, true}) {
        Zebrik::Barcode barcode = makeBarcode(type, payload, coloured);
        const QString colours = coloured ? QStringLiteral("coloured") : QStringLiteral("black on white");
        const QImage large = renderAtScale(barcode, 3);
        for (const int scale : {1, 3}) {
            const QImage image = scale == 3 ? large : renderAtScale(barcode, scale);
            const QString where = QStringLiteral("scale %1, %2").arg(scale).arg(colours);
            QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("no image at %1").arg(where)));
            if (scale < smallestReadableScale) {
                QCOMPARE(image.scaled(large.size()), large); // pixel replication
                continue;
            }
            const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, format);
            QVERIFY2(reading.valid, qPrintable(QStringLiteral("unreadable at %1").arg(where)));
            QCOMPARE(reading.format, format);
            if (!expectedText.isNull())
                QCOMPARE(reading.text, expectedText);
            if (!expectedBytes.isNull())
                QCOMPARE(reading.bytes, expectedBytes);
        }
    }
}

// Pixels equal one by one (format and size included).
inline bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

// Module map of an image: true where the pixel is @p dark.
inline QVector<bool> darkModules(const QImage &image, QRgb dark)
{
    QVector<bool> modules;
    modules.reserve(qsizetype(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            modules.append(image.pixel(x, y) == dark);
    }
    return modules;
}

} // namespace RoundTrip
