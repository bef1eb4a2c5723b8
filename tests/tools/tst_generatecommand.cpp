// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "toolrun.h"

#include <symbolreader.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using ZebrikTest::Run;
using ZebrikTest::runTool;

namespace {

// The first pixel, row by row, that is not the quiet zone's colour.
QRgb firstBar(const QImage &image)
{
    // The caller must pass a loaded image: the corner pixel is the reference for the whole search,
    // so the symbol itself must not cover it.
    const QRgb quietZone = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != quietZone)
                return image.pixel(x, y);
        }
    }
    // An image of one colour ends here. Since a row's foreground differs from its background, the
    // comparison in generate() then fails instead of passing on a blank picture.
    return quietZone;
}

} // namespace

// Drives the generate command from a table: Qt Test runs generate() once for each row of
// generate_data(), pairing the two by the _data suffix. A row holds the arguments and standard
// input of one run, then the exit code, message and file it must produce. A written file is loaded
// again and decoded, so its content is checked and not just its existence.
class tst_GenerateCommand : public QObject
{
    Q_OBJECT

private slots:
    void generate_data();
    void generate();
};

void tst_GenerateCommand::generate_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the output file
    QTest::addColumn<QByteArray>("input");
    // The rows expect 0 for success and for help, 1 when a well-formed command cannot be carried
    // out, such as a refused payload or an unwritable path, and 2 when the command line or the
    // hexadecimal input is wrong.
    QTest::addColumn<int>("exitCode");
    // Left empty in the rows that write a file: a search for an empty string always succeeds, so
    // those rows put no demand on the output text.
    QTest::addColumn<QString>("message"); // expected in the output, standard error or out
    QTest::addColumn<int>("format");      // ZXing::BarcodeFormat of the written file, 0 for none
    QTest::addColumn<QString>("decoded");
    // QSize() is -1 by -1 and so invalid, which is how a row leaves the size unchecked.
    QTest::addColumn<QSize>("size"); // of the written image, when valid
    // Rows without a file still fill both colours, because a row must supply a value for each
    // column; generate() returns before it looks at them.
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");

    // The formats are kept as int so that the column needs no meta-type for the ZXing enumeration;
    // generate() casts the number back.
    const int code39 = int(ZXing::BarcodeFormat::Code39);
    const int code93 = int(ZXing::BarcodeFormat::Code93);
    const int code128 = int(ZXing::BarcodeFormat::Code128);
    const QColor black(Qt::black), white(Qt::white);
    using Args = QStringList;

    // 'ABC' in Code 128 is 88 x 1 modules: preferred size 176 x 50.
    QTest::newRow("text at the preferred size")
        << Args{"generate", "--type", "code128", "--output", "FILE", "ABC"} << QByteArray() << 0 << QString() << code128
        << "ABC" << QSize(176, 50) << black << white;
    // "Zebrik 93" is 14 symbols, 183 modules: twice that fits in 400.
    QTest::newRow("type is case-insensitive, size fitted by whole factors")
        << Args{"generate", "--type", "Code93", "--size", "400x120", "-o", "FILE", "Zebrik 93"} << QByteArray() << 0
        << QString() << code93 << "Zebrik 93" << QSize(2 * 183, 120) << black << white;
    QTest::newRow("Code 39 upper-cases") << Args{"generate", "-t", "code39", "--output", "FILE", "zebrik"}
                                         << QByteArray() << 0 << QString() << code39 << "ZEBRIK" << QSize() << black
                                         << white;
    // The literal is split because \x01B would be read as one hexadecimal escape, and its length
    // of 4 is given because the zero byte would otherwise end the string: 41 00 01 42 is A, NUL,
    // 0x01, B.
    QTest::newRow("hexadecimal bytes") << Args{"generate", "--type", "code128", "--hex", "--output", "FILE", "41000142"}
                                       << QByteArray() << 0 << QString() << code128
                                       << QString::fromLatin1("A\0\x01"
                                                              "B",
                                                              4)
                                       << QSize() << black << white;
    // The closing line feed belongs to the payload here and must come back from the decoder;
    // without --hex the input is not trimmed.
    QTest::newRow("raw bytes from standard input")
        << Args{"generate", "--type", "code128", "--output", "FILE", "-"} << QByteArray("from stdin\n") << 0
        << QString() << code128 << "from stdin\n"
        << QSize() << black << white;
    QTest::newRow("hexadecimal with white space")
        << Args{"generate", "--type", "code128", "--hex", "--output", "FILE", "41 42\t43"} << QByteArray() << 0
        << QString() << code128 << "ABC" << QSize() << black << white;
    // Before, '-' read the hexadecimal text itself as the payload.
    QTest::newRow("hexadecimal from standard input")
        << Args{"generate", "--type", "code128", "--hex", "--output", "FILE", "-"}
        << QByteArray("5a 45 42\n52 49 4b\r\n") << 0 << QString() << code128 << "ZEBRIK" << QSize() << black << white;
    // Positions count from 1 and include white space: in '41 4g' the space is 3, the second 4 is 4
    // and g is 5.
    QTest::newRow("hexadecimal from standard input, not a digit")
        << Args{"generate", "--type", "code128", "--hex", "--output", "FILE", "-"} << QByteArray("41 4g") << 2
        << "'g' at position 5 is not a hexadecimal digit" << 0 << QString() << QSize() << black << white;
    // Three digits and a line feed: the line feed must not be counted, or the total of four would
    // look even.
    QTest::newRow("hexadecimal from standard input, odd count")
        << Args{"generate", "--type", "code128", "--hex", "--output", "FILE", "-"} << QByteArray("414\n") << 2
        << "odd number of hexadecimal digits" << 0 << QString() << QSize() << black << white;
    // Twelve digits go in and thirteen come out. The weighted sum, with weights 1 and 3 in turn,
    // is 89, so the check digit that brings it to 90 is 1.
    QTest::newRow("type spelt ean-13") << Args{"generate", "--type", "ean-13", "--output", "FILE", "400638133393"}
                                       << QByteArray() << 0 << QString() << int(ZXing::BarcodeFormat::EAN13)
                                       << "4006381333931" << QSize() << black << white;
    QTest::newRow("type spelt Code-128") << Args{"generate", "--type", "Code-128", "--output", "FILE", "ABC"}
                                         << QByteArray() << 0 << QString() << code128 << "ABC" << QSize() << black
                                         << white;
    QTest::newRow("type spelt data-matrix")
        << Args{"generate", "--type", "data-matrix", "--output", "FILE", "DM"} << QByteArray() << 0 << QString()
        << int(ZXing::BarcodeFormat::DataMatrix) << "DM" << QSize() << black << white;
    QTest::newRow("type spelt qr") << Args{"generate", "--type", "qr", "--output", "FILE", "QR"} << QByteArray() << 0
                                   << QString() << int(ZXing::BarcodeFormat::QRCode) << "QR" << QSize() << black
                                   << white;
    QTest::newRow("type spelt QR_CODE") << Args{"generate", "--type", "QR_CODE", "--output", "FILE", "QR"}
                                        << QByteArray() << 0 << QString() << int(ZXing::BarcodeFormat::QRCode) << "QR"
                                        << QSize() << black << white;
    QTest::newRow("type spelt i25, as ZBar does")
        << Args{"generate", "--type", "i25", "--output", "FILE", "12345678"} << QByteArray() << 0 << QString()
        << int(ZXing::BarcodeFormat::ITF) << "12345678" << QSize() << black << white;
    QTest::newRow("colours by name and number")
        << Args{"generate",     "--type",      "code93",   "--foreground", "#1a237e",
                "--background", "lightyellow", "--output", "FILE",         "COLOUR"}
        << QByteArray() << 0 << QString() << code93 << "COLOUR" << QSize() << QColor(0x1a, 0x23, 0x7e)
        << QColor("lightyellow");
    // ABC takes 88 modules, so 80 pixels cannot give each module even one pixel; the smallest
    // image that could is 88 wide and 1 high.
    QTest::newRow("size too small prints the minimum")
        << Args{"generate", "--type", "code128", "--size", "80x40", "--output", "FILE", "ABC"} << QByteArray() << 1
        << "minimum size is 88x1" << 0 << QString() << QSize() << black << white;
    QTest::newRow("payload the encoder refuses")
        << Args{"generate", "--type", "ean13", "--output", "FILE", "letters"} << QByteArray() << 1
        << "EAN-13 cannot encode \"l\" (U+006C) at position 1" << 0 << QString() << QSize() << black << white;
    // The library's log line is not printed beside the tool's message.
    QTest::newRow("payload too long") << Args{"generate", "--type", "aztec",
                                              "--output", "FILE",   QString(5000, QLatin1Char('A'))}
                                      << QByteArray() << 1 << "too long for Aztec Code" << 0 << QString() << QSize()
                                      << black << white;
    QTest::newRow("output that cannot be written")
        << Args{"generate", "--type", "code128", "--output", "/nonexistent/zebrik.png", "ABC"} << QByteArray() << 1
        << "the directory '/nonexistent' does not exist" << 0 << QString() << QSize() << black << white;
    QTest::newRow("unknown type") << Args{"generate", "--type", "code11", "--output", "FILE", "ABC"} << QByteArray()
                                  << 2 << "unknown type 'code11'" << 0 << QString() << QSize() << black << white;
    // The expected text is just the option's name, so the wording of the message may change
    // without touching this row and the next.
    QTest::newRow("size not WxH") << Args{"generate", "--type", "code39", "--size", "10by20", "-o", "FILE", "A"}
                                  << QByteArray() << 2 << "--size" << 0 << QString() << QSize() << black << white;
    QTest::newRow("size of zero") << Args{"generate", "--type", "code39", "--size", "0x50", "-o", "FILE", "A"}
                                  << QByteArray() << 2 << "--size" << 0 << QString() << QSize() << black << white;
    QTest::newRow("not a colour") << Args{"generate", "--type", "code39", "--foreground", "nocolour", "-o", "FILE", "A"}
                                  << QByteArray() << 2 << "'nocolour' is not a colour" << 0 << QString() << QSize()
                                  << black << white;
    QTest::newRow("odd hexadecimal") << Args{"generate", "--type", "code128", "--hex", "-o", "FILE", "414"}
                                     << QByteArray() << 2 << "--hex" << 0 << QString() << QSize() << black << white;
    QTest::newRow("no output") << Args{"generate", "--type", "code128", "ABC"} << QByteArray() << 2 << "--output" << 0
                               << QString() << QSize() << black << white;
    QTest::newRow("no data") << Args{"generate", "--type", "code128", "-o", "FILE"} << QByteArray() << 2 << "DATA" << 0
                             << QString() << QSize() << black << white;
    QTest::newRow("unknown command") << Args{"paint"} << QByteArray() << 2 << "unknown command" << 0 << QString()
                                     << QSize() << black << white;
    QTest::newRow("generate help") << Args{"generate", "--help"} << QByteArray() << 0 << "--hex" << 0 << QString()
                                   << QSize() << black << white;
    QTest::newRow("help") << Args{"--help"} << QByteArray() << 0 << "generate" << 0 << QString() << QSize() << black
                          << white;
}

void tst_GenerateCommand::generate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(int, format);
    QFETCH(QString, decoded);
    QFETCH(QSize, size);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);

    // A new directory for each row, removed at its end, so a file left by one row cannot satisfy
    // or upset the existence check of another.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("symbol.png"));
    // The anchors limit the replacement to an argument that is exactly FILE; a payload or path
    // that merely contains the word stays as it is.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), output);

    const Run run = runTool(arguments, input);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.standardOutput.contains(message) || run.standardError.contains(message),
             qPrintable(run.standardError));
    QVERIFY2(!run.standardError.contains(QLatin1String("ox.zebrik")), qPrintable(run.standardError));
    // A row without a format must leave nothing at the output path; there is no image to examine
    // after that.
    if (!format) {
        QVERIFY(!QFile::exists(output));
        return;
    }
    const QImage image(output);
    QVERIFY(!image.isNull());
    if (size.isValid())
        QCOMPARE(image.size(), size);
    // QColor built from a QRgb ignores alpha, so this compares the colour channels only.
    QCOMPARE(QColor(image.pixel(0, 0)), background);
    QCOMPARE(QColor(firstBar(image)), foreground);
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, ZXing::BarcodeFormat(format));
    // Checked before the text, so that an unreadable symbol is reported as such and not as a text
    // mismatch.
    QVERIFY(reading.valid);
    QCOMPARE(reading.text, decoded);
}

// QImage and QColor work without a GUI application, so a core application is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(tst_GenerateCommand)
#include "tst_generatecommand.moc"
