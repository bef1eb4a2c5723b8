// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// How `zebrik generate` writes its file: whole or not at all.

#include "toolrun.h"

#include <symbolreader.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using ZebrikTest::Run;
using ZebrikTest::runTool;

namespace {

const QByteArray oldContent("the file that was there before");

// A QR Code of this text at 1000 x 1000 is PNG of some kilobytes; the
// limits below stop its write part way.
const QString largePayload = QStringLiteral("https://zebrik.example/a/rather/long/path?with=query&and=more#fragment");

// The child process may write no file larger than @p bytes. With SIGXFSZ
// ignored, write() past the limit fails with EFBIG, as on a full disk.
std::function<void()> fileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class tst_GenerateOutput : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void refusedPath_data();
    void refusedPath();
    void noPermission_data();
    void noPermission();
    void translucentBackground_data();
    void translucentBackground();
};

void tst_GenerateOutput::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("sizeLimit"); // bytes per file, 0 for none
    QTest::addColumn<QString>("message");

    const QStringList large{"--type", "qrcode", "--size", "1000x1000"};
    // A full disk and a file size limit both fail write() with an error
    // number; the limit shows it without filling a disk.
    QTest::newRow("file size limit, new file")
        << "symbol.png" << large << largePayload << false << 600 << "File too large";
    QTest::newRow("file size limit, existing file kept")
        << "symbol.png" << large << largePayload << true << 600 << "File too large";
    // A limit smaller than the existing file: the old file is not cut down
    // because the new one is written beside it.
    QTest::newRow("file size limit below the old file's size")
        << "symbol.png" << large << largePayload << true << 10 << "File too large";
    // libjpeg takes no image wider than 65500 pixels: the encoder fails
    // after the check of the path, before any file is opened.
    const QString longText(3000, QLatin1Char('A'));
    QTest::newRow("encoder refuses the image, new file")
        << "symbol.jpg" << QStringList{"--type", "code128", "--size", "70000x50"} << longText << false << 0
        << "the JPG encoder failed: Maximum supported image dimension is 65500 pixels";
    QTest::newRow("encoder refuses the image, existing file kept")
        << "symbol.jpg" << QStringList{"--type", "code128", "--size", "70000x50"} << longText << true << 0
        << "the JPG encoder failed";
}

void tst_GenerateOutput::failedWriteLeavesNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, options);
    QFETCH(QString, payload);
    QFETCH(bool, fileExists);
    QFETCH(int, sizeLimit);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(fileName);
    if (fileExists)
        QVERIFY(writeFile(output, oldContent));

    const QStringList arguments = QStringList{"generate"} + options + QStringList{"--output", output, payload};
    if (sizeLimit) {
        // The same run without a limit writes more than the limit allows.
        QTemporaryDir unlimitedDir;
        const QString unlimited = unlimitedDir.filePath(fileName);
        QCOMPARE(runTool(QStringList{"generate"} + options + QStringList{"--output", unlimited, payload}).exitCode, 0);
        QVERIFY(QFileInfo(unlimited).size() > sizeLimit);
    }
    const Run run = runTool(arguments, QByteArray(), sizeLimit ? fileSizeLimit(rlim_t(sizeLimit)) : nullptr);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.standardError.contains(QStringLiteral("cannot write '%1'").arg(output)),
             qPrintable(run.standardError));
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    // Nothing but the old file, untouched: no partial file, no temporary one.
    QCOMPARE(entries(dir.path()), fileExists ? QStringList{fileName} : QStringList());
    if (fileExists)
        QCOMPARE(fileContent(output), oldContent);
}

void tst_GenerateOutput::refusedPath_data()
{
    QTest::addColumn<QString>("path"); // DIR stands for a temporary directory
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown format lists the supported ones") << "DIR/symbol.gifx"
                                                             << "unknown image format 'gifx' (supported: bmp, ";
    QTest::newRow("no extension") << "DIR/symbol"
                                  << "no file extension to choose the image format by (supported: ";
    QTest::newRow("missing directory") << "DIR/missing/symbol.png"
                                       << "the directory 'DIR/missing' does not exist";
    QTest::newRow("path is a directory") << "DIR/folder.png"
                                         << "it is a directory";
    QTest::newRow("directory without extension") << "DIR"
                                                 << "it is a directory";
    QTest::newRow("file in place of a directory") << "DIR/plain.txt/symbol.png"
                                                  << "'DIR/plain.txt' is not a directory";
    // QSaveFile would rename its temporary file over the device.
    QTest::newRow("link to a device") << "DIR/null.png"
                                      << "it is not a regular file";
    // SVG is written by the tool, not by an image writer: the same checks.
    QTest::newRow("SVG, missing directory") << "DIR/missing/symbol.svg"
                                            << "the directory 'DIR/missing' does not exist";
    QTest::newRow("SVG, file in place of a directory") << "DIR/plain.txt/symbol.svg"
                                                       << "'DIR/plain.txt' is not a directory";
    QTest::newRow("SVG, link to a device") << "DIR/null.svg"
                                           << "it is not a regular file";
}

void tst_GenerateOutput::refusedPath()
{
    QFETCH(QString, path);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain.txt")), oldContent));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("null.png"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("null.svg"))));
    const QStringList before = entries(dir.path());
    path.replace(QLatin1String("DIR"), dir.path());
    message.replace(QLatin1String("DIR"), dir.path());

    const Run run = runTool({"generate", "--type", "qrcode", "--output", path, "ABC"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("plain.txt"))), oldContent);
}

void tst_GenerateOutput::noPermission_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("message");

    QTest::newRow("read-only directory") << false << "no permission to create files in";
    QTest::newRow("read-only file") << true << "no permission to replace the file";
}

void tst_GenerateOutput::noPermission()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, message);

    // Permission bits do not bind the superuser.
    if (geteuid() == 0)
        QSKIP("running as root, where read-only permissions do not stop a write");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("symbol.png"));
    if (fileExists) {
        QVERIFY(writeFile(output, oldContent));
        QVERIFY(QFile::setPermissions(output, QFile::ReadOwner));
    } else {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    const Run run = runTool({"generate", "--type", "qrcode", "--output", output, "ABC"});
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    QCOMPARE(entries(dir.path()), fileExists ? QStringList{"symbol.png"} : QStringList());
    if (fileExists)
        QCOMPARE(fileContent(output), oldContent);
}

void tst_GenerateOutput::translucentBackground_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QColor>("quietZone"); // as read from the file
    QTest::addColumn<bool>("note");

    // Without the flattening, JPEG and BMP writers drop the alpha channel
    // and show the transparent background's colour channels: black.
    QTest::newRow("transparent into JPEG") << "symbol.jpg"
                                           << "transparent" << QColor(Qt::white) << true;
    QTest::newRow("transparent into BMP") << "symbol.bmp"
                                          << "transparent" << QColor(Qt::white) << true;
    QTest::newRow("half-transparent red into BMP") << "symbol.bmp"
                                                   << "#80ff0000" << QColor(255, 127, 127) << true;
    QTest::newRow("PNG keeps the alpha") << "symbol.png"
                                         << "transparent" << QColor(0, 0, 0, 0) << false;
    QTest::newRow("opaque colour into BMP, no note") << "symbol.bmp"
                                                     << "yellow" << QColor(Qt::yellow) << false;
}

void tst_GenerateOutput::translucentBackground()
{
    QFETCH(QString, fileName);
    QFETCH(QString, background);
    QFETCH(QColor, quietZone);
    QFETCH(bool, note);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(fileName);
    const Run run =
        runTool({"generate", "--type", "qrcode", "--background", background, "--output", output, "TRANSLUCENT"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.standardError.contains(QLatin1String("keeps no transparency; the translucent colours are drawn on white")),
        note);

    const QImage image(output);
    QVERIFY(!image.isNull());
    const QColor corner = image.pixelColor(0, 0);
    // JPEG's compression moves a colour by a step or two.
    QVERIFY2(qAbs(corner.red() - quietZone.red()) <= 2 && qAbs(corner.green() - quietZone.green()) <= 2
                 && qAbs(corner.blue() - quietZone.blue()) <= 2 && corner.alpha() == quietZone.alpha(),
             qPrintable(corner.name(QColor::HexArgb)));
    if (quietZone.alpha() == 255) {
        const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::QRCode);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, QStringLiteral("TRANSLUCENT"));
    }
}

QTEST_GUILESS_MAIN(tst_GenerateOutput)
#include "tst_generateoutput.moc"
