// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Starts the Qt Quick scanner example offscreen on a video of generated
// symbols and checks the payloads it prints.
#include "mediafiles.h"

#include <Zebrik/barcode.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

class tst_ExampleQmlScanner : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_directory;

    struct Run
    {
        int exitCode = -1; // -1: did not end
        QStringList lines;
        QByteArray errors;
    };

    Run run(const QStringList &arguments)
    {
        QProcess program;
        program.start(QStringLiteral(EXAMPLE_PROGRAM), arguments);
        Run result;
        if (!program.waitForFinished(180000) || program.exitStatus() != QProcess::NormalExit) {
            program.kill();
            program.waitForFinished();
        } else {
            result.exitCode = program.exitCode();
        }
        result.lines = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        result.errors = program.readAllStandardError();
        return result;
    }

    // One picture a second, then a white one: ffmpeg shows the last picture
    // for one frame only.
    bool makeVideo(const QList<std::pair<Zebrik::BarcodeType, QString>> &symbols, const QString &file)
    {
        for (int i = 0; i <= symbols.size(); ++i) {
            QImage picture(480, 272, QImage::Format_RGB32);
            picture.fill(Qt::white);
            if (i < symbols.size()) {
                auto barcode = Zebrik::Barcode::create(symbols.at(i).first);
                barcode->setData(symbols.at(i).second);
                barcode->setQuietZone(Zebrik::QuietZone::Standard);
                // Large enough for ZXing 1.4 to find a Data Matrix in a frame.
                const bool matrix = barcode->dimensions() == Zebrik::Dimensionality::Matrix;
                const QImage symbol = barcode->toImage(matrix ? 6 : 2, 100);
                if (symbol.isNull())
                    return false;
                QPainter(&picture).drawImage(QPoint(20 + 40 * i, 10 + 10 * i), symbol);
            }
            if (!picture.save(m_directory.filePath(QStringLiteral("slide%1.png").arg(i + 1))))
                return false;
        }
        return ZebrikTest::runFfmpeg({"-framerate", "1", "-i", m_directory.filePath(QStringLiteral("slide%d.png")),
                                      "-r", "10", "-c:v", "libx264", "-pix_fmt", "yuv420p", file});
    }

private slots:
    void initTestCase()
    {
        if (!ZebrikTest::haveFfmpeg())
            QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_directory.isValid());
    }

    // The example plays the file to its end, prints each new payload and quits.
    void printsPayloadsInOrder()
    {
        const QString video = m_directory.filePath(QStringLiteral("symbols.mp4"));
        QVERIFY(makeVideo({{Zebrik::BarcodeType::QRCode, QStringLiteral("first from the example")},
                           {Zebrik::BarcodeType::Code128, QStringLiteral("Example-128")},
                           {Zebrik::BarcodeType::DataMatrix, QStringLiteral("third, Data Matrix")}},
                          video));
        // The safety stop only matters when the end of the media never comes.
        const Run result = run({"--file", video, "--quit-after-ms", "150000"});
        QVERIFY2(result.exitCode == 0, result.errors.constData());
        QCOMPARE(result.lines,
                 (QStringList{QStringLiteral("first from the example"), QStringLiteral("Example-128"),
                              QStringLiteral("third, Data Matrix")}));
    }

    // Without --file it opens the default camera; with none there (as on a
    // build machine) it still comes up, shows no result and quits when told.
    void startsWithTheCamera()
    {
        const Run result = run({"--quit-after-ms", "2000"});
        QVERIFY2(result.exitCode == 0, result.errors.constData());
        QVERIFY(result.lines.isEmpty());
    }

    void refusesMissingFile()
    {
        const Run result = run({"--file", m_directory.filePath(QStringLiteral("missing.mp4"))});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.errors.contains("no such file"), result.errors.constData());
        QVERIFY(result.lines.isEmpty());
    }

    // A window picture with the overlay, taken once a code is found.
    void screenshot()
    {
        const QString video = m_directory.filePath(QStringLiteral("one.mp4"));
        QVERIFY(makeVideo({{Zebrik::BarcodeType::QRCode, QStringLiteral("shown")}}, video));
        const QString file = m_directory.filePath(QStringLiteral("window.png"));
        const Run result = run({"--file", video, "--screenshot", file, "--quit-after-ms", "150000"});
        QVERIFY2(result.exitCode == 0, result.errors.constData());
        QCOMPARE(result.lines, QStringList{QStringLiteral("shown")});
        QImage picture;
        QVERIFY(picture.load(file));
        QVERIFY(!picture.isNull());
    }
};

QTEST_MAIN(tst_ExampleQmlScanner)
#include "tst_example_qmlscanner.moc"
