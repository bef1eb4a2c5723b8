// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "roundtrip.h"

#include <external/qrcodebarcode_p.h>
#include <zbarreader.h>

#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

// The error-correction level the reader finds in a symbol ("L", "M", "Q", "H").
QString readLevel(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ReaderOptions options;
    options.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXingCompat::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, options);
    return result.isValid() ? QString::fromStdString(result.ecLevel()) : QString();
}

QImage render(const QVariant &payload)
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::QRCode, payload, false);
    return barcode.toImage(barcode.minimumSize() * 2);
}

// Lower-case letters and punctuation: libqrencode has to use 8-bit mode.
QString byteModeText(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'a' + i % 26));
    return text;
}

} // namespace

class tst_QRCodeBarcode : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void textIsTrimmedBytesAreNot();
    void asciiTextAndItsBytesGiveTheSameSymbol();
    void controlBytes_data();
    void controlBytes();
    void levelCascade_data();
    void levelCascade();
    void tooLongForEveryLevelGivesNoImage();
    void largestSymbol_data();
    void largestSymbol();
    void versionOneGeometry();
    void semiTransparentBackgroundKeepsItsAlpha();
};

void tst_QRCodeBarcode::roundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QByteArray>("expectedBytes");

    QTest::newRow("ASCII text") << QVariant(QStringLiteral("Hello, World! 0123456789"))
                                << QStringLiteral("Hello, World! 0123456789") << QByteArray();
    QTest::newRow("UTF-8 text with accents") << QVariant(QStringLiteral("Grüße aus Köln, café crème"))
                                             << QStringLiteral("Grüße aus Köln, café crème") << QByteArray();
    QTest::newRow("UTF-8 CJK text") << QVariant(QStringLiteral("二维码测试 バーコード"))
                                    << QStringLiteral("二维码测试 バーコード") << QByteArray();
    QTest::newRow("UTF-8 emoji outside the BMP")
        << QVariant(QStringLiteral("Smile 😀 party 🎉")) << QStringLiteral("Smile 😀 party 🎉") << QByteArray();
    QTest::newRow("text trimmed before encoding")
        << QVariant(QStringLiteral("  \tpadded text \n")) << QStringLiteral("padded text") << QByteArray();
    const QByteArray printable("bytes\twith tabs\r\nand line breaks ");
    QTest::newRow("bytes without control bytes") << QVariant(printable) << QString() << printable;
    const QByteArray control("\x00\x01\x1b[0m\x7f end", 11);
    QTest::newRow("bytes with control bytes") << QVariant(control) << QString() << control;
}

void tst_QRCodeBarcode::roundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expectedText);
    QFETCH(QByteArray, expectedBytes);
    RoundTrip::verifyRoundTrip(BarcodeType::QRCode, ZXing::BarcodeFormat::QRCode, payload, expectedText, expectedBytes);
}

void tst_QRCodeBarcode::textIsTrimmedBytesAreNot()
{
    const QImage trimmed = render(QStringLiteral("HELLO"));
    QVERIFY(!trimmed.isNull());
    QVERIFY(RoundTrip::samePixels(render(QStringLiteral("  HELLO  ")), trimmed));

    const QImage bytes = render(QByteArray("  HELLO  "));
    QVERIFY(!RoundTrip::samePixels(bytes, trimmed));
    QCOMPARE(ZebrikTest::readSymbol(bytes, ZXing::BarcodeFormat::QRCode).bytes, QByteArray("  HELLO  "));
}

void tst_QRCodeBarcode::asciiTextAndItsBytesGiveTheSameSymbol()
{
    // ASCII text and its bytes are the same data in the same segments.
    const QString ascii = QStringLiteral("Zebrik - unicode 123");
    const QImage fromAscii = render(ascii);
    QVERIFY(!fromAscii.isNull());
    QVERIFY(RoundTrip::samePixels(render(ascii.toUtf8()), fromAscii));

    // Text beyond ASCII carries ECI 26 before its UTF-8 bytes; its bytes
    // do not. ZBar, which guesses Shift JIS for such bytes without an ECI,
    // reads the text exactly.
    const QString text = QStringLiteral("Zebrik – ünïcödé 123");
    const QImage fromText = render(text);
    QVERIFY(!fromText.isNull());
    QVERIFY(!RoundTrip::samePixels(render(text.toUtf8()), fromText));
    QCOMPARE(ZebrikTest::readSymbol(fromText, ZXing::BarcodeFormat::QRCode).text, text);
    const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(fromText);
    if (!zbar.ran)
        QSKIP("zbarimg (ZBar) is not installed");
    QCOMPARE(zbar.text, text);
}

void tst_QRCodeBarcode::controlBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("control");

    QTest::newRow("NUL") << QByteArray("a\0b", 3) << true;
    QTest::newRow("ESC") << QByteArray("a\x1b"
                                       "b")
                         << true;
    QTest::newRow("DEL") << QByteArray("a\x7f"
                                       "b")
                         << true;
    QTest::newRow("unit separator 0x1F") << QByteArray("a\x1f"
                                                       "b")
                                         << true;
    QTest::newRow("tab, line feed, vertical tab, form feed, carriage return") << QByteArray("a\t\n\v\f\rb") << false;
    QTest::newRow("printable ASCII") << QByteArray("Hello, World!") << false;
    QTest::newRow("bytes 0x80-0xFF") << QByteArray("\x80\x9b\xc3\xa9\xff") << false;
}

// Control bytes take the single 8-bit segment at level L; everything else
// the cascade, which starts at level Q.
void tst_QRCodeBarcode::controlBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, control);
    QCOMPARE(hasControlBytes(bytes), control);

    const QImage image = render(bytes);
    QCOMPARE(readLevel(image), control ? QStringLiteral("L") : QStringLiteral("Q"));
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::QRCode).bytes, bytes);
}

void tst_QRCodeBarcode::levelCascade_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("level");

    // Version 40 holds 1663 bytes at Q, 2331 at M and 2953 at L
    // (ISO/IEC 18004 table 7).
    QTest::newRow("fits at Q") << 1600 << QStringLiteral("Q");
    QTest::newRow("fits only at M or L") << 2000 << QStringLiteral("M");
    QTest::newRow("fits only at L") << 2900 << QStringLiteral("L");
}

void tst_QRCodeBarcode::levelCascade()
{
    QFETCH(int, length);
    QFETCH(QString, level);
    const QString text = byteModeText(length);
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::QRCode, text, false);
    const QImage image = barcode.toImage(barcode.minimumSize() * 3);
    QVERIFY(!image.isNull());
    QCOMPARE(readLevel(image), level);
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::QRCode).text, text);
}

void tst_QRCodeBarcode::tooLongForEveryLevelGivesNoImage()
{
    for (const QVariant &payload : {QVariant(byteModeText(2954)), QVariant(QByteArray(3000, '\x1b'))}) {
        Barcode barcode = RoundTrip::makeBarcode(BarcodeType::QRCode, payload, false);
        QVERIFY(barcode.toImage(QSizeF(10000, 10000)).isNull());
        QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
        QCOMPARE(barcode.preferredSize(1.0), QSizeF(0, 0));
    }
}

void tst_QRCodeBarcode::largestSymbol_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<int>("side"); // 0 for no symbol

    // Version 40-L with its quiet zone is 185 pixels wide; it holds 7089
    // digits, or 2953 bytes in one 8-bit segment (ISO/IEC 18004 table 7).
    const QString digits = QString(u'7').repeated(7089);
    QTest::newRow("7089 digits") << QVariant(digits) << 185;
    QTest::newRow("7090 digits") << QVariant(digits + u'7') << 0;
    // U+0000 used to end the text in libqrencode's string interface.
    QTest::newRow("text does not end at U+0000") << QVariant(digits + QChar(0) + QString(100000, u'x')) << 0;
    QTest::newRow("text with U+0000, 2953 bytes") << QVariant(QString(2952, u'x') + QChar(0)) << 185;
    // UTF-8 text beyond ASCII: 12 bits of ECI header leave 2952 bytes.
    QTest::newRow("2952 bytes of UTF-8 text") << QVariant(QString(1476, QChar(0xe9))) << 185;
    QTest::newRow("2953 bytes of UTF-8 text") << QVariant(QString(1476, QChar(0xe9)) + u'x') << 0;
    QTest::newRow("2953 control bytes") << QVariant(QByteArray(2953, '\x1b')) << 185;
    QTest::newRow("10 MB of digits") << QVariant(QByteArray(10'000'000, '7')) << 0;
    QTest::newRow("10 MB of control bytes") << QVariant(QByteArray(10'000'000, '\x1b')) << 0;
}

void tst_QRCodeBarcode::largestSymbol()
{
    QFETCH(QVariant, payload);
    QFETCH(int, side);
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::QRCode, payload, false);
    QCOMPARE(barcode.minimumSize(), QSizeF(side, side));
}

void tst_QRCodeBarcode::versionOneGeometry()
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::QRCode, QStringLiteral("HELLO"), true);
    QCOMPARE(barcode.minimumSize(), QSizeF(29, 29)); // 21 modules and 4 on each side
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(116, 116));
    const QImage image = barcode.toImage(QSizeF(29, 29));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    const QRgb paper = RoundTrip::Paper.rgba();
    for (int i = 0; i < 29; ++i) {
        for (int k : {0, 1, 2, 3, 25, 26, 27, 28}) {
            QCOMPARE(image.pixel(i, k), paper);
            QCOMPARE(image.pixel(k, i), paper);
        }
    }
    // The top-left finder pattern starts with a dark module in the foreground colour.
    QCOMPARE(image.pixel(4, 4), RoundTrip::Ink.rgba());
}

void tst_QRCodeBarcode::semiTransparentBackgroundKeepsItsAlpha()
{
    const QColor background(255, 255, 255, 128);
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::QRCode, QStringLiteral("HELLO"), false);
    barcode.setBackgroundColor(background);
    const QImage image = barcode.toImage(barcode.minimumSize());
    const QVector<bool> dark = RoundTrip::darkModules(image, QColor(Qt::black).rgba());
    int light = 0;
    for (int i = 0; i < dark.size(); ++i) {
        if (!dark[i]) {
            QCOMPARE(image.pixel(i % image.width(), i / image.width()), background.rgba());
            ++light;
        }
    }
    QVERIFY(light > 29 * 29 / 2); // the quiet zone alone is more than half
}

QTEST_GUILESS_MAIN(tst_QRCodeBarcode)
#include "tst_qrcodebarcode.moc"
