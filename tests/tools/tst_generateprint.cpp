// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The print options of `zebrik generate`: --scale, --quiet-zone, --text and
// SVG output, to a file or standard output.

#include "toolrun.h"

#include <symbolreader.h>
#include <zbarreader.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QtTest>

using ZebrikTest::Run;
using ZebrikTest::runTool;

namespace {

// Light columns at the left edge of a black-on-white image, in pixels.
int lightColumnsAtLeft(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Midway between black and white, so a pixel blended at an edge when SVG is drawn
            // counts for the colour that covers more of it.
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    // No dark pixel at all: the whole width is light. A null image gives 0.
    return image.width();
}

// Turns an SVG document into an image the readers can take. The view box is in modules, so its
// size times pixelsPerModule gives the image size: 33 units at 4 become 132 pixels. An invalid
// document yields a null image, which the callers' later comparisons reject.
QImage renderSvg(const QByteArray &svg, int pixelsPerModule)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage image(renderer.viewBox().size() * pixelsPerModule, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and areas the document does not paint would keep them;
    // the quiet zone has to be white for lightColumnsAtLeft().
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

// Measures and decodes what the tool prints. The runs that write files share one folder; a PNG is
// loaded directly, while SVG goes through renderSvg() first, so both kinds end in the same
// measurement by lightColumnsAtLeft() or the same symbol readers. badValues() covers the opposite
// case, where the command must be refused and no file may appear.
class tst_GeneratePrint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first, and a failure here skips the other tests, which rely on the
    // folder.
    void initTestCase() { QVERIFY(m_folder.isValid()); }
    void quietZones_data();
    void quietZones();
    void scaleAndText();
    void svgFile();
    void svgToStandardOutput();
    void everySymbology_data();
    void everySymbology();
    void badValues_data();
    void badValues();

private:
    // Lives as long as the test object and is deleted with it. Files stay between tests, so each
    // test that writes one picks its own file name.
    QTemporaryDir m_folder;
};

void tst_GeneratePrint::quietZones_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("leftModules");
    // Passing no option must give the same zone as the explicit word standard in the next row.
    QTest::newRow("default: the standard's 11X") << QStringList() << 11;
    QTest::newRow("standard") << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("standard")} << 11;
    QTest::newRow("15 modules") << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("15")} << 15;
    QTest::newRow("symbology: the library's own")
        << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("symbology")} << 4;
    QTest::newRow("none") << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("none")} << 0;
}

void tst_GeneratePrint::quietZones()
{
    QFETCH(QStringList, options);
    QFETCH(int, leftModules);
    const QString file = m_folder.filePath(QStringLiteral("zone.png"));
    const Run run = runTool(QStringList{QStringLiteral("generate"), QStringLiteral("-t"), QStringLiteral("ean13"),
                                        QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("-o"), file}
                            + options + QStringList{QStringLiteral("4006381333931")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardError, QString());
    const QImage image(file);
    // An EAN-13 symbol starts with a dark bar, so the light columns are the quiet zone alone: 11
    // modules at 2 pixels are 22 columns.
    QCOMPARE(lightColumnsAtLeft(image), leftModules * 2);
    // Reading is required just for zones of at least the standard's width, as a reader may fail on
    // narrower ones.
    if (leftModules >= 11)
        QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::EAN13, 0).text, QStringLiteral("4006381333931"));
}

void tst_GeneratePrint::scaleAndText()
{
    const QString file = m_folder.filePath(QStringLiteral("text.png"));
    const Run run = runTool({QStringLiteral("generate"), QStringLiteral("-t"), QStringLiteral("code128"),
                             QStringLiteral("--scale"), QStringLiteral("3"), QStringLiteral("--text"),
                             QStringLiteral("-o"), file, QStringLiteral("Print-128")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardError, QString());
    const QImage image(file);
    QCOMPARE(image.height(), 3 * 50 + 3 * 10); // bars of 50 modules, a text band of 10
    // The scan covers the full height, text band included, so this also shows that the text stays
    // out of the left quiet zone.
    QCOMPARE(lightColumnsAtLeft(image), 3 * 10);
    // Text below the bars: dark pixels in the band.
    bool ink = false;
    // Row 168 lies in the text band, which spans rows 150 to 179; the loop stops at the first dark
    // pixel.
    for (int x = 0; x < image.width() && !ink; ++x)
        ink = qGray(image.pixel(x, 3 * 50 + 3 * 6)) < 128;
    QVERIFY(ink);
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::Code128, 0).text, QStringLiteral("Print-128"));
    // ZBar is a second, independent reader; its text is compared only when it ran, so the test can
    // still pass where it did not.
    const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(image);
    if (zbar.ran)
        QCOMPARE(zbar.text, QStringLiteral("Print-128"));
}

void tst_GeneratePrint::svgFile()
{
    // The capital extension shows that SVG is chosen regardless of case.
    const QString file = m_folder.filePath(QStringLiteral("symbol.SVG"));
    const Run run = runTool({QStringLiteral("generate"), QStringLiteral("-t"), QStringLiteral("qrcode"),
                             QStringLiteral("-o"), file, QStringLiteral("Zebrik SVG")});
    QCOMPARE(run.exitCode, 0);
    QFile svgFile(file);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    QVERIFY(svg.startsWith("<?xml"));
    // The command gives no --scale, and none is needed: the picture is drawn from the view box, so
    // 4 pixels per module is this test's own choice.
    const QImage image = renderSvg(svg, 4);
    QCOMPARE(lightColumnsAtLeft(image), 4 * 4); // the standard's four modules
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::QRCode, 0).text, QStringLiteral("Zebrik SVG"));
}

void tst_GeneratePrint::svgToStandardOutput()
{
    // With - as output there is no extension to name a format, and the result is SVG. Twelve
    // digits are passed; their weighted sum is 83, so the check digit read back is 7.
    const Run run =
        runTool({QStringLiteral("generate"), QStringLiteral("-t"), QStringLiteral("ean13"), QStringLiteral("--text"),
                 QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("590123412345")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardError, QString());
    const QByteArray svg = run.standardOutput.toUtf8();
    QVERIFY(svg.contains("<text"));
    const QImage image = renderSvg(svg, 3);
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::EAN13, 0).text, QStringLiteral("5901234123457"));
}

// One command per output for each symbology: a PNG and an SVG at a chosen
// module size with the standard's quiet zone (left side: ISO/IEC 18004 QR
// Code 4 modules, ISO/IEC 16022 Data Matrix 1, ISO/IEC 24778 Aztec none,
// ISO/IEC 15438 PDF417 2, ISO/IEC 16388 Code 39, AIM USS Code 93, ISO/IEC
// 15417 Code 128, ISO/IEC 16390 ITF and ANSI/AIM BC3 Codabar 10X, ISO/IEC
// 15420 EAN-13 11X), read by ZXing and by ZBar where it reads the
// symbology. --scale counts narrow elements for Code 39, ITF and Codabar.
void tst_GeneratePrint::everySymbology_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("zbarReading"); // empty: ZBar 0.23 does not read the symbology
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("leftModules");
    QTest::addColumn<int>("scale");
    const auto format = [](ZXing::BarcodeFormat f) {
        return int(f);
    };
    QTest::newRow("QR Code") << "qrcode"
                             << "https://zebrik.example/print"
                             << "https://zebrik.example/print"
                             << "https://zebrik.example/print" << format(ZXing::BarcodeFormat::QRCode) << 4 << 3;
    QTest::newRow("Data Matrix") << "datamatrix"
                                 << "Lot 42 / 2026"
                                 << "Lot 42 / 2026" << QString() << format(ZXing::BarcodeFormat::DataMatrix) << 1 << 4;
    // A quiet zone of 0 means the first pixel column must already contain a dark module.
    QTest::newRow("Aztec") << "aztec"
                           << "Zebrik Aztec print"
                           << "Zebrik Aztec print" << QString() << format(ZXing::BarcodeFormat::Aztec) << 0 << 5;
    QTest::newRow("PDF417") << "pdf417"
                            << "Zebrik PDF417 label"
                            << "Zebrik PDF417 label" << QString() << format(ZXing::BarcodeFormat::PDF417) << 2 << 2;
    QTest::newRow("Code 39") << "code39"
                             << "ZEBRIK-39"
                             << "ZEBRIK-39"
                             << "ZEBRIK-39" << format(ZXing::BarcodeFormat::Code39) << 10 << 2;
    QTest::newRow("Code 93") << "code93"
                             << "ZEBRIK-93"
                             << "ZEBRIK-93"
                             << "ZEBRIK-93" << format(ZXing::BarcodeFormat::Code93) << 10 << 3;
    QTest::newRow("Code 128") << "code128"
                              << "Shelf 128-b"
                              << "Shelf 128-b"
                              << "Shelf 128-b" << format(ZXing::BarcodeFormat::Code128) << 10 << 2;
    QTest::newRow("EAN-13") << "ean13"
                            << "4006381333931"
                            << "4006381333931"
                            << "4006381333931" << format(ZXing::BarcodeFormat::EAN13) << 11 << 3;
    QTest::newRow("ITF") << "itf"
                         << "0123456789"
                         << "0123456789"
                         << "0123456789" << format(ZXing::BarcodeFormat::ITF) << 10 << 2;
    // ZXing 1.4 drops Codabar's start and stop characters; ZBar keeps them.
    QTest::newRow("Codabar") << "codabar"
                             << "A40156B"
                             << "40156"
                             << "A40156B" << format(ZXing::BarcodeFormat::Codabar) << 10 << 3;
}

void tst_GeneratePrint::everySymbology()
{
    QFETCH(QString, type);
    QFETCH(QString, payload);
    QFETCH(QString, reading);
    QFETCH(QString, zbarReading);
    QFETCH(int, format);
    QFETCH(int, leftModules);
    QFETCH(int, scale);
    const QString scaleText = QString::number(scale);
    // The type names the file too, so rows do not overwrite one another.
    const QString png = m_folder.filePath(type + QStringLiteral(".png"));
    const QString svgPath = m_folder.filePath(type + QStringLiteral(".svg"));
    // The two commands differ in the extension alone, which decides between PNG and SVG.
    for (const QString &file : {png, svgPath}) {
        const Run run = runTool({QStringLiteral("generate"), QStringLiteral("-t"), type, QStringLiteral("--scale"),
                                 scaleText, QStringLiteral("-o"), file, payload});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.standardError, QString());
    }

    QFile svgFile(svgPath);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    // --scale N is N CSS pixels (1/96 inch) per module in the document.
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // [^>]* keeps the match inside the opening svg tag, so the width of a later element cannot be
    // taken by mistake.
    const QRegularExpressionMatch width =
        QRegularExpression(QStringLiteral("<svg [^>]*width=\"([0-9.]+)mm\"")).match(QString::fromUtf8(svg));
    QVERIFY(width.hasMatch());
    // Millimetres go back to CSS pixels at 96 per 25.4 mm. For 33 modules at scale 3 the width is
    // 99 pixels or about 26.19 mm, which returns 98.99; rounding absorbs the decimals lost in the
    // file.
    QCOMPARE(qRound(width.captured(1).toDouble() * 96 / 25.4), renderer.viewBox().width() * scale);

    const QImage image(png);
    QVERIFY(!image.isNull());
    const QImage rendering = renderSvg(svg, scale);
    // Drawn at the same scale, both outputs must be equally wide; a difference would mean that
    // their modules or quiet zones disagree.
    QCOMPARE(rendering.width(), image.width());
    const auto zxingFormat = ZXing::BarcodeFormat(format);
    for (const QImage &symbol : {image, rendering}) {
        QCOMPARE(lightColumnsAtLeft(symbol), leftModules * scale);
        // No margin added: the quiet zone in the output is what is read.
        QCOMPARE(ZebrikTest::readSymbol(symbol, zxingFormat, 0).text, reading);
        if (zbarReading.isEmpty())
            continue;
        const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(symbol);
        if (zbar.ran)
            QCOMPARE(zbar.text, zbarReading);
    }
}

void tst_GeneratePrint::badValues_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("scale 0") << QStringList{QStringLiteral("--scale"), QStringLiteral("0")}
                             << QStringLiteral("--scale takes a whole number from 1 to 1000, not '0'");
    QTest::newRow("scale word") << QStringList{QStringLiteral("--scale"), QStringLiteral("big")}
                                << QStringLiteral("--scale takes a whole number from 1 to 1000, not 'big'");
    QTest::newRow("quiet zone word") << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("wide")}
                                     << QStringLiteral("--quiet-zone takes standard, none, symbology or a number");
    // The value starts with a dash, yet it must be taken as the option's value and refused as
    // such, not reported as an unknown option.
    QTest::newRow("quiet zone negative") << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("-3")}
                                         << QStringLiteral("--quiet-zone takes standard, none, symbology or a number");
    // Both values are valid alone; it is the combination that is refused.
    QTest::newRow("scale with size") << QStringList{QStringLiteral("--scale"), QStringLiteral("2"),
                                                    QStringLiteral("-s"), QStringLiteral("100x100")}
                                     << QStringLiteral("--scale and --size exclude each other");
}

void tst_GeneratePrint::badValues()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const QString file = m_folder.filePath(QStringLiteral("bad.png"));
    const Run run = runTool(QStringList{QStringLiteral("generate"), QStringLiteral("-t"), QStringLiteral("qrcode"),
                                        QStringLiteral("-o"), file}
                            + options + QStringList{QStringLiteral("data")});
    // The refusal is a usage error and must come before anything is written. No other test uses
    // bad.png, so if it exists below, one of these rows created it.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    QVERIFY(!QFile::exists(file));
}

// An SVG may contain text, and drawing text needs the fonts of a GUI application, so a core
// application would not be enough here.
QTEST_MAIN(tst_GeneratePrint)
#include "tst_generateprint.moc"
