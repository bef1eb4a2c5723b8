// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The print options of `zebrik generate`: --scale, --quiet-zone, --text and
// SVG output, to a file or standard output.

#include "toolrun.h"

#include <symbolreader.h>
#include <zbarreader.h>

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
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    return image.width();
}

QImage renderSvg(const QByteArray &svg, int pixelsPerModule)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage image(renderer.viewBox().size() * pixelsPerModule, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class tst_GeneratePrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }
    void quietZones_data();
    void quietZones();
    void scaleAndText();
    void svgFile();
    void svgToStandardOutput();
    void badValues_data();
    void badValues();

private:
    QTemporaryDir m_folder;
};

void tst_GeneratePrint::quietZones_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("leftModules");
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
    QCOMPARE(lightColumnsAtLeft(image), leftModules * 2);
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
    QCOMPARE(lightColumnsAtLeft(image), 3 * 10);
    // Text below the bars: dark pixels in the band.
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x)
        ink = qGray(image.pixel(x, 3 * 50 + 3 * 6)) < 128;
    QVERIFY(ink);
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::Code128, 0).text, QStringLiteral("Print-128"));
    const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(image);
    if (zbar.ran)
        QCOMPARE(zbar.text, QStringLiteral("Print-128"));
}

void tst_GeneratePrint::svgFile()
{
    const QString file = m_folder.filePath(QStringLiteral("symbol.SVG"));
    const Run run = runTool({QStringLiteral("generate"), QStringLiteral("-t"), QStringLiteral("qrcode"),
                             QStringLiteral("-o"), file, QStringLiteral("Zebrik SVG")});
    QCOMPARE(run.exitCode, 0);
    QFile svgFile(file);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    QVERIFY(svg.startsWith("<?xml"));
    const QImage image = renderSvg(svg, 4);
    QCOMPARE(lightColumnsAtLeft(image), 4 * 4); // the standard's four modules
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::QRCode, 0).text, QStringLiteral("Zebrik SVG"));
}

void tst_GeneratePrint::svgToStandardOutput()
{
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
    QTest::newRow("quiet zone negative") << QStringList{QStringLiteral("--quiet-zone"), QStringLiteral("-3")}
                                         << QStringLiteral("--quiet-zone takes standard, none, symbology or a number");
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
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(tst_GeneratePrint)
#include "tst_generateprint.moc"
