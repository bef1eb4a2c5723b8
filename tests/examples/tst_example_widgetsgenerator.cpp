// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Starts the widgets generator example offscreen to write symbols as PNG and
// SVG, and reads what it wrote with the ZXing reader.
#include "symbolreader.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QTest>

// Starts the example program as a separate process for each check and judges it by its exit code,
// its error output and the files it leaves behind. Every start goes through run(), and the files
// share one temporary directory, which initTestCase() checks first. Saved symbols and the window
// picture are decoded with readSymbol() and compared with the text that was passed in, while
// refused input must leave no file.
class tst_ExampleWidgetsGenerator : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_directory;

    // Runs the example with @p arguments; its exit code, -1 when it did not end.
    int run(const QStringList &arguments, QByteArray *errors = nullptr)
    {
        QProcess program;
        program.start(QStringLiteral(EXAMPLE_PROGRAM), arguments);
        // A program that does not start, crashes or exceeds two minutes gives -1; in these cases
        // the caller's errors stay untouched.
        if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit) {
            program.kill();
            return -1;
        }
        if (errors)
            *errors = program.readAllStandardError();
        return program.exitCode();
    }

private slots:
    void initTestCase() { QVERIFY(m_directory.isValid()); }

    void savesReadableSymbols_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("options");
        // The colour expected in the corner pixel; only the PNG rows are checked against it.
        QTest::addColumn<QColor>("background");
        QTest::newRow("QR Code PNG") << "qr"
                                     << "https://example.org/widgets"
                                     << "png" << QStringList{} << QColor(Qt::white);
        // The umlaut and the sharp s take non-ASCII text through the command line, the encoder and
        // the reader.
        QTest::newRow("QR Code SVG") << "qr"
                                     << "Grüße aus Zebrik"
                                     << "svg" << QStringList{} << QColor(Qt::white);
        QTest::newRow("Data Matrix, colours")
            << "datamatrix"
            << "ZEBRIK 42"
            << "png" << QStringList{"--foreground", "navy", "--background", "#ffffe0"} << QColor("#ffffe0");
        QTest::newRow("Aztec, 2-module quiet zone") << "aztec"
                                                    << "Aztec"
                                                    << "png" << QStringList{"--quiet-zone", "2"} << QColor(Qt::white);
        QTest::newRow("Code 128 SVG, colours")
            << "code128"
            << "Widgets-128"
            << "svg" << QStringList{"--foreground", "#003300", "--background", "#eeffee"} << QColor("#eeffee");
        // The text includes its check digit, so the reader returns it unchanged: the weighted sum
        // of the first twelve digits is 89, and 1 brings it to 90.
        QTest::newRow("EAN-13 PNG") << "ean13"
                                    << "4006381333931"
                                    << "png" << QStringList{} << QColor(Qt::white);
        QTest::newRow("PDF417 symbology's zone")
            << "pdf417"
            << "PDF417 widgets"
            << "png" << QStringList{"--quiet-zone", "symbology"} << QColor(Qt::white);
    }

    void savesReadableSymbols()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, extension);
        QFETCH(QStringList, options);
        QFETCH(QColor, background);
        // Type and extension make the name, so the two QR Code rows do not overwrite each other.
        const QString file = m_directory.filePath(type + QLatin1Char('.') + extension);
        QByteArray errors;
        QCOMPARE(run(QStringList{"--type", type, "--text", text, "--save", file} + options, &errors), 0);
        // Other messages on standard error, such as warnings from Qt, are tolerated; only those
        // with this prefix fail the row.
        QVERIFY2(errors.isEmpty() || !errors.contains("widgets-generator:"), errors.constData());

        QImage image;
        if (extension == QLatin1String("svg")) {
            QSvgRenderer renderer(file);
            QVERIFY(renderer.isValid());
            // Four pixels per module: the document is 0.33 mm per module.
            image = QImage(renderer.defaultSize() * 4, QImage::Format_ARGB32);
            // A new QImage has undefined content. What the SVG leaves transparent is laid over
            // white by readSymbol().
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
        } else {
            QVERIFY(image.load(file));
            // The corner lies in the quiet zone, so it shows the plain background colour.
            QCOMPARE(image.pixelColor(0, 0), background);
        }
        // An empty format set lets ZXing try all its formats, so one call serves every row; the
        // text is compared, not the symbology.
        const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, ZXing::BarcodeFormats{});
        QVERIFY2(reading.valid, qPrintable(file));
        QCOMPARE(reading.text, text);
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown type") << QStringList{"--type", "qrx", "--text", "x"} << 2 << QByteArray("unknown type");
        QTest::newRow("bad colour") << QStringList{"--foreground", "notacolour"} << 2 << QByteArray("not a colour");
        QTest::newRow("bad quiet zone") << QStringList{"--quiet-zone", "wide"} << 2 << QByteArray("quiet zone");
        // Exit code 1 here, not 2: the arguments themselves are well formed, but the data does not
        // suit the symbology.
        QTest::newRow("EAN-13 letters") << QStringList{"--type", "ean13", "--text", "abc"} << 1 << QByteArray("EAN-13");
    }

    // Nothing is written, and the reason is given.
    void refusesBadInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        const QString file = m_directory.filePath(QStringLiteral("refused.png"));
        QByteArray errors;
        QCOMPARE(run(arguments + QStringList{"--save", file}, &errors), exitCode);
        QVERIFY2(errors.contains(message), errors.constData());
        // The rows share this file name, so a file written by one row would make the later ones
        // fail too.
        QVERIFY(!QFile::exists(file));
    }

    // The window itself comes up and paints: its picture is not blank.
    void screenshot()
    {
        const QString file = m_directory.filePath(QStringLiteral("window.png"));
        QCOMPARE(run({"--type", "qr", "--text", "window", "--screenshot", file}), 0);
        QImage picture;
        QVERIFY(picture.load(file));
        QVERIFY(picture.width() >= 300 && picture.height() >= 200);
        // Decoding the text shows that the symbol itself was painted; a picture without a readable
        // one gives an empty string and fails.
        QCOMPARE(ZebrikTest::readSymbol(picture, ZXing::BarcodeFormats{}).text, QStringLiteral("window"));
    }
};

QTEST_MAIN(tst_ExampleWidgetsGenerator)
#include "tst_example_widgetsgenerator.moc"
