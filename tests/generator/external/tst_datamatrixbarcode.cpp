// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "roundtrip.h"

#include <external/datamatrixbarcode_p.h>

#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

// Tests the Data Matrix encoder by reading its symbols back with two readers, ZXing and dmtxread,
// and by comparing images pixel by pixel where payloads or colours should or should not matter.
// Payloads travel as a QVariant, whose type makes RoundTrip::makeBarcode() choose between text,
// which is trimmed, and bytes, which are kept whole. This helper draws one pixel per module, so
// pixel coordinates in the tests are module coordinates, margin included.
QImage render(const QVariant &payload, const QColor &foreground = Qt::black, const QColor &background = Qt::white)
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::DataMatrix, payload, false);
    barcode.setForegroundColor(foreground);
    barcode.setBackgroundColor(background);
    return barcode.toImage(barcode.minimumSize());
}

} // namespace

class tst_DataMatrixBarcode : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void independentDecoderReadsTheSymbol_data();
    void independentDecoderReadsTheSymbol();
    void lengthLimit_data();
    void lengthLimit();
    void blanksAreTrimmed();
    void bytesAreEncodedAsTheyAre();
    void coloursKeepTheModules();
    void semiTransparentBackgroundKeepsItsAlpha();
    void smallestSymbolGeometry();
};

void tst_DataMatrixBarcode::roundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("ASCII text") << QVariant(QStringLiteral("Data Matrix ECC 200, 0123456789"))
                                << QStringLiteral("Data Matrix ECC 200, 0123456789");
    QTest::newRow("UTF-8 text with accents and CJK")
        << QVariant(QStringLiteral("Grüße, café – 数据矩阵")) << QStringLiteral("Grüße, café – 数据矩阵");
    // Passed as a QByteArray, so this row takes the bytes overload while the others take the text
    // one.
    QTest::newRow("UTF-8 bytes") << QVariant(QStringLiteral("naïve résumé").toUtf8()) << QStringLiteral("naïve résumé");
    QTest::newRow("text trimmed before encoding")
        << QVariant(QStringLiteral("\t  trimmed  \n")) << QStringLiteral("trimmed");
}

void tst_DataMatrixBarcode::roundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expectedText);
    // The null QString switches off the text comparison, so the bytes are what counts. The 2 means
    // that the scale-1 image is compared with the scale-3 one instead of being read.
    RoundTrip::verifyRoundTrip(BarcodeType::DataMatrix, ZXing::BarcodeFormat::DataMatrix, payload, QString(),
                               expectedText.toUtf8(), 2);
}

void tst_DataMatrixBarcode::independentDecoderReadsTheSymbol_data()
{
    // Sharing the rows makes both readers judge the same payloads.
    roundTrip_data();
}

// A cross-check with libdmtx's own reader, dmtxread from dmtx-utils.
void tst_DataMatrixBarcode::independentDecoderReadsTheSymbol()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expectedText);
    const QString dmtxread = QStandardPaths::findExecutable(QStringLiteral("dmtxread"));
    if (dmtxread.isEmpty())
        QSKIP("dmtxread (dmtx-utils) is not installed");

    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::DataMatrix, payload, true);
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("symbol.png"));
    // Four pixels per module, because dmtxread does not find symbols drawn at one. The folder and
    // the file vanish when the test returns.
    QVERIFY(barcode.toImage(barcode.minimumSize() * 4).save(file));
    QProcess process;
    process.start(dmtxread, {file});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // The whole output is compared, so even an added line break would fail.
    QCOMPARE(process.readAllStandardOutput(), expectedText.toUtf8());
}

void tst_DataMatrixBarcode::lengthLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encoded");

    QTest::newRow("1200 code units") << QString(1200, u'A') << true;
    QTest::newRow("1201 code units") << QString(1201, u'A') << false;
    // The limit counts before trimming.
    QTest::newRow("1201 code units, 1199 after trimming") << QString(1199, u'A') + QStringLiteral("  ") << false;
    // 600 surrogate pairs are 1200 code units and 2400 UTF-8 bytes: more
    // than the largest symbol holds.
    QString emoji;
    for (int i = 0; i < 600; ++i)
        emoji += QStringLiteral("😀");
    // At exactly 1200 code units the text passes the length limit, so this row tests the capacity:
    // 2400 bytes against 1556 in the largest symbol.
    QTest::newRow("1200 code units, too large for the largest symbol") << emoji << false;
}

void tst_DataMatrixBarcode::lengthLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, encoded);
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::DataMatrix, text, false);
    const QImage image = barcode.toImage(barcode.minimumSize() * 2);
    QCOMPARE(!image.isNull(), encoded);
    if (encoded)
        QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::DataMatrix).text, text.trimmed());
    else
        QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
}

void tst_DataMatrixBarcode::blanksAreTrimmed()
{
    const QImage trimmed = render(QStringLiteral("DATA"));
    QVERIFY(!trimmed.isNull());
    QVERIFY(RoundTrip::samePixels(render(QStringLiteral("  DATA \t")), trimmed));
    QVERIFY(render(QStringLiteral("   ")).isNull()); // nothing left to encode
    // Bytes keep their blanks.
    QVERIFY(!RoundTrip::samePixels(render(QByteArray("  DATA \t")), trimmed));
    QVERIFY(!render(QByteArray("   ")).isNull());
}

void tst_DataMatrixBarcode::bytesAreEncodedAsTheyAre()
{
    // Text is encoded as UTF-8, so its UTF-8 bytes make the same symbol.
    const QString text = QStringLiteral("Ünïcödé");
    QVERIFY(RoundTrip::samePixels(render(text.toUtf8()), render(text)));
    // An invalid sequence stays as it is; it used to become U+FFFD.
    QVERIFY(!RoundTrip::samePixels(render(QByteArray("ab\xff"
                                                     "cd")),
                                   render(QStringLiteral("ab\uFFFDcd"))));
}

// The default colours copy the library's pixels, other colours repaint them;
// both must show the same modules.
void tst_DataMatrixBarcode::coloursKeepTheModules()
{
    const QString text = QStringLiteral("Colour test 42");
    const QImage plain = render(text);
    const QImage coloured = render(text, RoundTrip::Ink, RoundTrip::Paper);
    QCOMPARE(coloured.size(), plain.size());
    QCOMPARE(plain.format(), QImage::Format_ARGB32);
    QCOMPARE(coloured.format(), QImage::Format_ARGB32);

    const QVector<bool> dark = RoundTrip::darkModules(plain, QColor(Qt::black).rgba());
    QCOMPARE(RoundTrip::darkModules(coloured, RoundTrip::Ink.rgba()), dark);
    for (int i = 0; i < dark.size(); ++i) {
        // The map runs row by row: in an image 14 wide, i = 31 is x = 3, y = 2. Checking light
        // modules too catches a wrong background, which the dark map alone would miss.
        const int x = i % plain.width(), y = i / plain.width();
        QCOMPARE(plain.pixel(x, y), dark[i] ? QColor(Qt::black).rgba() : QColor(Qt::white).rgba());
        QCOMPARE(coloured.pixel(x, y), dark[i] ? RoundTrip::Ink.rgba() : RoundTrip::Paper.rgba());
    }
}

void tst_DataMatrixBarcode::semiTransparentBackgroundKeepsItsAlpha()
{
    const QColor background(0, 128, 0, 64);
    const QImage image = render(QStringLiteral("alpha"), Qt::black, background);
    // The two-module margin and the light modules of the top edge.
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixel(x, 0), background.rgba());
        QCOMPARE(image.pixel(x, 1), background.rgba());
    }
    QCOMPARE(image.pixel(3, 2), background.rgba()); // the clock track alternates
    // With a margin of two, (2, 2) is the symbol's corner, where the solid left edge meets the top
    // track.
    QCOMPARE(image.pixel(2, 2), QColor(Qt::black).rgba());
}

void tst_DataMatrixBarcode::smallestSymbolGeometry()
{
    Barcode barcode = RoundTrip::makeBarcode(BarcodeType::DataMatrix, QStringLiteral("ABC"), false);
    QCOMPARE(barcode.minimumSize(), QSizeF(14, 14)); // 10 x 10 modules and a margin of 2
    // 14 modules at 4 pixels make 56; doubling the argument halves the result to 28.
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(56, 56));
    QCOMPARE(barcode.preferredSize(2.0), QSizeF(28, 28));
}

// A QCoreApplication is enough, since images are drawn here without any window or display.
QTEST_GUILESS_MAIN(tst_DataMatrixBarcode)
#include "tst_datamatrixbarcode.moc"
