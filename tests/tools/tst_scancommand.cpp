// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <symbolimage.h>

#include <Zebrik/imagescanner.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace ZebrikTest;

namespace {

// Runs `zebrik scan` on pictures made by the test itself and compares the exit code, the output
// lines and the error text. initTestCase() fills one temporary folder before any other test, and
// the rows then refer to its files by bare name. The expected place of a symbol is not written
// down but taken from the library's own scan of the same file. Each run of the tool is summed up
// in the struct below.
struct Run
{
    // Stays -1 if the tool cannot start, crashes or runs out of time, which matches none of the
    // codes 0 to 3 that the tests expect.
    int exitCode = -1;
    QStringList outputLines;
    QString standardError;
};

// Starts the tool's scan command, waits up to a minute and collects what it printed. The caller
// gets a default Run if there was no normal exit.
Run runScan(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZEBRIK_TOOL_PATH), QStringList{QStringLiteral("scan")} + arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Skipping empty parts removes the one after the final line feed, but it also hides any blank
    // line in between.
    run.outputLines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// @p symbol (black on white) as an SVG document of one rectangle per run of
// dark pixels, with @p caption as a text element below it: the kind of
// document `zebrik generate --text` writes.
QByteArray svgWithText(const QImage &symbol, const QByteArray &caption)
{
    const QByteArray width = QByteArray::number(symbol.width());
    // The 20 extra units below the symbol make room for the caption.
    const QByteArray height = QByteArray::number(symbol.height() + 20);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "version=\"1.1\" width=\""
        + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n<rect width=\"" + width
        + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n<path fill=\"#000000\" d=\"";
    for (int y = 0; y < symbol.height(); ++y) {
        for (int x = 0; x < symbol.width();) {
            // Light pixels are stepped over one at a time; 128 splits the grey scale in the
            // middle.
            if (qGray(symbol.pixel(x, y)) >= 128) {
                ++x;
                continue;
            }
            // Ends up one past the last dark pixel, so end - x is the length of the run.
            int end = x;
            while (end < symbol.width() && qGray(symbol.pixel(end, y)) < 128)
                ++end;
            // Dark pixels 3 to 5 in row 2 give x = 3 and end = 6, hence "M3 2h3v1h-3z": a
            // rectangle three wide and one high.
            svg += 'M' + QByteArray::number(x) + ' ' + QByteArray::number(y) + 'h' + QByteArray::number(end - x)
                + "v1h-" + QByteArray::number(end - x) + 'z';
            // The for statement has no step of its own, so the scan moves on only here and in the
            // light branch.
            x = end;
        }
    }
    // The caption goes in as it is, so it must hold no character with a meaning in XML, such as <
    // or &. Its baseline lies 15 units below the symbol, centred on the width.
    svg += "\"/>\n<text x=\"" + QByteArray::number(symbol.width() / 2) + "\" y=\""
        + QByteArray::number(symbol.height() + 15) + "\" font-family=\"DejaVu Sans\" font-size=\"12\" "
        + "text-anchor=\"middle\">" + caption + "</text>\n</svg>\n";
    return svg;
}

// Size first, then position: a rectangle at (10, 20) that is 30 wide and 40 high gives
// "30x40+10+20", the form the tool prints.
QString geometry(const QRect &rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

// The tests only read the files in the shared folder, so they do not depend on one another, only
// on initTestCase(). plain() and json() compare places as well as content, while allAndRaw() and
// standardInput() look at content.
class tst_ScanCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plain_data();
    void plain();
    void json();
    void allAndRaw_data();
    void allAndRaw();
    void standardInput();
    void usageErrors_data();
    void usageErrors();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Where the library finds the symbol of @p name; the tool must print the same.
    QRect foundAt(const QString &name) const { return Zebrik::ImageScanner::scan(QImage(path(name))).boundingRect(); }

    // Lives as long as the test object and removes the folder with it, so the files outlast every
    // row.
    QTemporaryDir m_dir;
};

// Qt Test calls this once before the other tests and skips them if it fails, so a file that could
// not be made is reported here and not as a scan error.
void tst_ScanCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const auto write = [this](const QString &name, ZXing::BarcodeFormat format, const std::wstring &content,
                              ZXing::CharacterSet encoding = ZXing::CharacterSet::Unknown) {
        // save() chooses the image format from the file name's suffix, so the name alone decides
        // between PNG and BMP.
        return paintModules(writeModules(format, content, encoding)).save(path(name));
    };
    QVERIFY(write(QStringLiteral("text.png"), ZXing::BarcodeFormat::QRCode, L"Zebrik scan"));
    // GS1 (leading FNC1, the writer's U+00F1) keeps CR and LF as text.
    QVERIFY(write(QStringLiteral("lines.bmp"), ZXing::BarcodeFormat::Code128, L"\u00f110A\\B\nC\r"));
    // Each character stands for one byte, 01 ff 80, which the tool has to show as hex and not as
    // text.
    QVERIFY(write(QStringLiteral("bytes.png"), ZXing::BarcodeFormat::QRCode, L"\x01\xff\x80",
                  Zebrik::ZXingCompat::BinaryCharacterSet));
    // Twelve digits are given; their weighted sum is 83, so the symbol reads 5901234123457 with
    // the check digit 7.
    QVERIFY(write(QStringLiteral("ean13.png"), ZXing::BarcodeFormat::EAN13, L"590123412345"));
    // The dot in the name matters: plain() turns only arguments with a dot into paths.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.d")));
    // True only if the whole content was accepted. The file is closed when the QFile goes out of
    // scope.
    const auto writeBytes = [this](const QString &name, const QByteArray &bytes) {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(writeBytes(QStringLiteral("notes.txt"), "Not a picture at all.\n"));
    // Builds on text.png, so it has to come after that file was saved.
    QVERIFY(writeBytes(QStringLiteral("caption.svg"),
                       svgWithText(QImage(path(QStringLiteral("text.png"))), "Zebrik scan")));
    // A WebP header: Qt reads WebP only with the image formats plugins.
    if (!QImageReader::supportedImageFormats().contains("webp"))
        QVERIFY(
            writeBytes(QStringLiteral("photo.webp"), QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) + QByteArray(32, '\0')));
    // A QR Code and an EAN-13 side by side.
    SymbolLayout layout;
    layout.moduleSize = 3;
    const QImage qr = paintModules(writeModules(ZXing::BarcodeFormat::QRCode, L"Left"), layout);
    const QImage ean = paintModules(writeModules(ZXing::BarcodeFormat::EAN13, L"590123412345"), layout);
    // Wide enough for both symbols and as high as the taller one.
    QImage two(qr.width() + ean.width(), qMax(qr.height(), ean.height()), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the area below the lower symbol is painted by nothing
    // else.
    two.fill(Qt::white);
    QPainter painter(&two);
    painter.drawImage(0, 0, qr);
    painter.drawImage(qr.width(), 0, ean);
    // Painting must be finished before the image is saved, as the painter still holds it until
    // then.
    painter.end();
    QVERIFY(two.save(path(QStringLiteral("two.png"))));
    QImage blank(200, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(blank.save(path(QStringLiteral("blank.png"))));
}

void tst_ScanCommand::plain_data()
{
    QTest::addColumn<QStringList>("arguments"); // names of files in the temporary folder, or options
    QTest::addColumn<int>("exitCode");
    // The rows leave out the place of the symbol; plain() adds it to every expected line.
    QTest::addColumn<QStringList>("found"); // file, format and content of each output line
    QTest::addColumn<QString>("error");     // part of standard error

    // An empty error makes plain() insist that standard error is empty too.
    const QString none;
    QTest::newRow("text") << QStringList{"text.png"} << 0 << QStringList{"text.png\tQRCode\tZebrik scan"} << none;
    QTest::newRow("backslash, line feed and carriage return escaped")
        << QStringList{"lines.bmp"} << 0 << QStringList{"lines.bmp\tCode128\t10A\\\\B\\nC\\r"} << none;
    QTest::newRow("SVG with a text element")
        << QStringList{"caption.svg"} << 0 << QStringList{"caption.svg\tQRCode\tZebrik scan"} << none;
    QTest::newRow("SVG with a text element after a PNG")
        << QStringList{"text.png", "caption.svg"} << 0
        << QStringList{"text.png\tQRCode\tZebrik scan", "caption.svg\tQRCode\tZebrik scan"} << none;
    // The hex: prefix tells bytes apart from a text that happens to look like hex digits.
    QTest::newRow("binary as hex") << QStringList{"bytes.png"} << 0 << QStringList{"bytes.png\tQRCode\thex:01ff80"}
                                   << none;
    QTest::newRow("several files, in order")
        << QStringList{"ean13.png", "text.png"} << 0
        << QStringList{"ean13.png\tEAN13\t5901234123457", "text.png\tQRCode\tZebrik scan"} << none;
    QTest::newRow("formats, case-insensitive") << QStringList{"--formats", "qrcode,Ean13", "ean13.png"} << 0
                                               << QStringList{"ean13.png\tEAN13\t5901234123457"} << none;
    // The file is readable but holds no symbol of the wanted format, which gives code 1, the same
    // as a blank picture.
    QTest::newRow("format not requested")
        << QStringList{"--formats", "QRCode", "ean13.png"} << 1 << QStringList() << "ean13.png: no barcode found";
    // A picture without a symbol does not stop the run: the next file is still scanned and
    // printed, and the exit code stays 1.
    QTest::newRow("nothing in the image")
        << QStringList{"blank.png", "text.png"} << 1 << QStringList{"text.png\tQRCode\tZebrik scan"}
        << "blank.png: no barcode found";
    // Code 3 means that a file could not be read. The files after it are scanned all the same.
    QTest::newRow("missing file") << QStringList{"missing.png", "text.png"} << 3
                                  << QStringList{"text.png\tQRCode\tZebrik scan"} << "missing.png: no such file";
    // Both codes apply here. The blank picture comes first, so the result cannot simply be the
    // code of the first problem.
    QTest::newRow("unreadable outranks nothing found")
        << QStringList{"blank.png", "missing.png"} << 3 << QStringList() << "missing.png: no such file";
    QTest::newRow("a directory") << QStringList{"folder.d"} << 3 << QStringList() << "folder.d: is a directory";
    QTest::newRow("not an image") << QStringList{"notes.txt"} << 3 << QStringList() << "notes.txt: not an image";
    if (!QImageReader::supportedImageFormats().contains("webp"))
        QTest::newRow("WebP without the plugin")
            << QStringList{"photo.webp"} << 3 << QStringList()
            << "photo.webp: unsupported image format (install qt6-image-formats-plugins for WebP and TIFF)";
}

void tst_ScanCommand::plain()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, found);
    QFETCH(QString, error);
    // A dot marks a file of the temporary folder; options and format names pass unchanged. A new
    // row must therefore use no option value with a dot in it.
    for (QString &argument : arguments) {
        if (argument.contains(QLatin1Char('.')))
            argument = path(argument);
    }

    const Run run = runScan(arguments);
    // QTEST fetches the expected value from the column itself, which is why exitCode has no QFETCH
    // above.
    QTEST(run.exitCode, "exitCode");
    // Must come before the loop, which uses the same index for both lists.
    QCOMPARE(run.outputLines.size(), found.size());
    for (int i = 0; i < found.size(); ++i) {
        const QString name = found.at(i).section(QLatin1Char('\t'), 0, 0);
        // "text.png\tQRCode\tZebrik scan" becomes the full path, the same two fields, and a fourth
        // one with the place that the library finds.
        const QString expected =
            path(name) + found.at(i).mid(name.size()) + QLatin1Char('\t') + geometry(foundAt(name));
        QCOMPARE(run.outputLines.at(i), expected);
    }
    if (error.isEmpty())
        QCOMPARE(run.standardError, QString());
    else
        QVERIFY2(run.standardError.contains(error), qPrintable(run.standardError));
}

// One run over a text symbol, a binary symbol and a blank picture: each file gets one line with a
// JSON object, even where nothing was found, and the blank one makes the exit code 1.
void tst_ScanCommand::json()
{
    const Run run = runScan({QStringLiteral("--json"), path(QStringLiteral("text.png")),
                             path(QStringLiteral("bytes.png")), path(QStringLiteral("blank.png"))});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outputLines.size(), 3);
    QJsonObject objects[3];
    for (int i = 0; i < 3; ++i) {
        QJsonParseError parseError;
        // Invalid JSON gives an empty object here, and the parse error checked next shows the real
        // cause.
        objects[i] = QJsonDocument::fromJson(run.outputLines.at(i).toUtf8(), &parseError).object();
        QCOMPARE(parseError.error, QJsonParseError::NoError);
    }

    const QRect textRect = foundAt(QStringLiteral("text.png"));
    // The whole object is compared, so an unexpected extra key fails the test as well as a wrong
    // value.
    const QJsonObject text{
        {"file", path(QStringLiteral("text.png"))},
        {"found", true},
        {"format", "QRCode"},
        {"text", "Zebrik scan"},
        {"boundingRect", QJsonArray{textRect.x(), textRect.y(), textRect.width(), textRect.height()}}};
    QCOMPARE(objects[0], text);
    QCOMPARE(objects[1].value(QLatin1String("bytes")).toString(), QStringLiteral("01ff80"));
    // A binary symbol has its hex digits under "bytes" and no "text" key, so a consumer can tell
    // the two kinds apart.
    QVERIFY(!objects[1].contains(QLatin1String("text")));
    const QJsonObject blank{{"file", path(QStringLiteral("blank.png"))}, {"found", false}};
    QCOMPARE(objects[2], blank);
    QVERIFY(run.standardError.contains(QLatin1String("blank.png: no barcode found")));
}

void tst_ScanCommand::allAndRaw_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("output"); // whole lines, or the start of each when plain
    // The tab at the end closes the content field, so a longer content would not match, while the
    // place after it is left unchecked.
    QTest::newRow("--all") << QStringList{"--all", "two.png"}
                           << QStringList{"two.png\tQRCode\tLeft\t", "two.png\tEAN13\t5901234123457\t"};
    // Either symbol may be the one found, so only the file name is expected; the number of lines
    // proves that there is just one.
    QTest::newRow("one without --all") << QStringList{"two.png"} << QStringList{"two.png\t"};
    // Raw output is not escaped: the line feed inside lines.bmp splits its content, so three files
    // give four lines. Bytes come as hex without the prefix.
    QTest::newRow("--raw") << QStringList{"--raw", "text.png", "bytes.png", "lines.bmp"}
                           << QStringList{"Zebrik scan", "01ff80", "10A\\B", "C\r"};
    QTest::newRow("--all --raw") << QStringList{"--raw", "--all", "two.png"} << QStringList{"Left", "5901234123457"};
}

void tst_ScanCommand::allAndRaw()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, output);
    for (QString &argument : arguments) {
        if (argument.contains(QLatin1Char('.')))
            argument = path(argument);
    }
    const Run run = runScan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outputLines.size(), output.size());
    for (int i = 0; i < output.size(); ++i) {
        // An expected line with a tab is the start of a plain line and gets the full path; one
        // without a tab is raw content and is used as it is.
        const QString expected = output.at(i).contains(QLatin1Char('\t'))
            ? path(output.at(i).section(QLatin1Char('\t'), 0, 0)) + QLatin1Char('\t')
                + output.at(i).section(QLatin1Char('\t'), 1)
            : output.at(i);
        // Plain lines are compared by their start and raw lines as a whole.
        QVERIFY2(output.at(i).contains(QLatin1Char('\t')) ? run.outputLines.at(i).startsWith(expected)
                                                          : run.outputLines.at(i) == expected,
                 qPrintable(run.outputLines.at(i)));
    }
}

// Passes pictures through standard input with "-" as the file name: a PNG, an SVG with text, and
// words that are no picture.
void tst_ScanCommand::standardInput()
{
    // Works like runScan(), but also sends the input to the process.
    const auto scanInput = [](const QStringList &arguments, const QByteArray &input) {
        QProcess process;
        process.start(QStringLiteral(ZEBRIK_TOOL_PATH), QStringList{QStringLiteral("scan")} + arguments);
        process.write(input);
        // Closing the channel tells the tool that the input has ended; a reader that waits for the
        // end would otherwise hang until the timeout.
        process.closeWriteChannel();
        Run run;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        run.outputLines =
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    };
    QFile file(path(QStringLiteral("text.png")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Run found = scanInput({QStringLiteral("--raw"), QStringLiteral("-")}, file.readAll());
    QCOMPARE(found.exitCode, 0);
    // Raw output has neither file name nor place, so the content is the entire line.
    QCOMPARE(found.outputLines, QStringList{QStringLiteral("Zebrik scan")});
    QFile svg(path(QStringLiteral("caption.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const Run svgFound = scanInput({QStringLiteral("--raw"), QStringLiteral("-")}, svg.readAll());
    QCOMPARE(svgFound.exitCode, 0);
    QCOMPARE(svgFound.outputLines, QStringList{QStringLiteral("Zebrik scan")});
    const Run notImage = scanInput({QStringLiteral("-")}, QByteArray("plain words"));
    QCOMPARE(notImage.exitCode, 3);
    // The dash stands in the message where a file name would be.
    QVERIFY2(notImage.standardError.contains(QLatin1String("-: not an image")), qPrintable(notImage.standardError));
}

void tst_ScanCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QStringList();
    // One valid name beside an unknown one: the list is refused as a whole, and the valid part is
    // not scanned for.
    QTest::newRow("unknown format") << QStringList{"--formats", "QRCode,Hologram", "text.png"};
    QTest::newRow("unknown option") << QStringList{"--colour", "text.png"};
}

// A wrong command line gives code 2, apart from the codes for scan results, and prints nothing to
// standard output. The file names are passed without a path, as the run should end before a file
// matters.
void tst_ScanCommand::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = runScan(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.outputLines.isEmpty());
    QVERIFY(run.standardError.contains(QLatin1String("zebrik scan: ")));
}

QTEST_MAIN(tst_ScanCommand) // reading SVG text needs the fonts of a QGuiApplication
#include "tst_scancommand.moc"
