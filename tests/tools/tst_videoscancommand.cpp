// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// zebrik scan --video: plays a video of our own symbols and prints each
// content once, in the order it first appears.
#include "mediafiles.h"
#include "videoframes.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

// Runs the built tool in a child process on videos encoded with ffmpeg and checks exit status,
// standard output and standard error. initTestCase() must come first: it makes the two videos that
// several tests share, and without ffmpeg its skip also skips the other tests. makeVideo() turns
// pictures into a file in the temporary directory, and zebrik() runs the tool and returns a Run
// for the test to compare. The numbered pictures stay in that directory, and a later test uses one
// of them as input.
class tst_VideoScanCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_directory;
    QString m_symbols; // alpha, beta, alpha again
    QString m_blank;

    struct Run
    {
        // Stays -1 when the tool does not start or does not finish in time, a value that no test
        // expects, so such a run fails the first comparison.
        int exitCode = -1;
        QStringList lines;
        QString errors;
    };

    // Runs the tool as on a fresh machine: no media backend or platform chosen.
    static Run zebrik(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the child's copy of the environment changes; the test process keeps its own
        // variables.
        environment.remove(QStringLiteral("QT_MEDIA_BACKEND"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZEBRIK_TOOL_PATH), QStringList{QStringLiteral("scan")} + arguments);
        Run run;
        // The limit is 60 seconds. On a timeout the outputs stay empty as well, and the destructor
        // of QProcess kills the child that is still running.
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitCode();
        // Skipping empty parts drops the piece after the final newline: "a\nb\n" gives two lines,
        // not three. The errors stay unsplit so that a test can count their newlines.
        run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Saves each picture as a numbered PNG and has ffmpeg join them. Three pictures under the name
    // "symbols" become symbols1.png to symbols3.png, are read through the pattern symbols%d.png
    // and end up in symbols.mp4. Returns an empty string if a picture cannot be saved or the
    // encoding fails, so callers must check the result. Each name must be used for one video only,
    // or the pictures of one would mix with those of another.
    QString makeVideo(const QString &name, const QList<QImage> &pictures)
    {
        for (int i = 0; i < pictures.size(); ++i) {
            if (!pictures.at(i).save(m_directory.filePath(QStringLiteral("%1%2.png").arg(name).arg(i + 1))))
                return {};
        }
        const QString file = m_directory.filePath(name + QStringLiteral(".mp4"));
        const bool made = ZebrikTest::encodeSlideshow(
            m_directory.filePath(name + QStringLiteral("%d.png")),
            {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")},
            file);
        return made ? file : QString();
    }

private slots:
    void initTestCase()
    {
        if (!ZebrikTest::haveFfmpeg())
            QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_directory.isValid());
        // The first and last pictures carry the same text, so a correct scan reports two contents
        // for three pictures.
        m_symbols = makeVideo(QStringLiteral("symbols"),
                              {ZebrikTest::qrPicture(QStringLiteral("alpha")),
                               ZebrikTest::qrPicture(QStringLiteral("beta"), {320, 240}, {120, 40}),
                               ZebrikTest::qrPicture(QStringLiteral("alpha"))});
        QImage white(320, 240, QImage::Format_Grayscale8);
        white.fill(255);
        m_blank = makeVideo(QStringLiteral("blank"), {white, white});
        // A failure here stops the whole test case, so the tests below can rely on both paths
        // being set.
        QVERIFY(!m_symbols.isEmpty() && !m_blank.isEmpty());
    }

    void linesInOrder()
    {
        const Run run = zebrik({QStringLiteral("--video"), m_symbols});
        QCOMPARE(run.exitCode, 0);
        // "alpha" is shown twice but must be printed once, at its first appearance and therefore
        // before "beta".
        QCOMPARE(run.lines.size(), 2);
        // A line has four columns separated by tabs: file, format, text and a last one of which
        // only the "x" is checked.
        const QStringList first = run.lines.at(0).split(QLatin1Char('\t'));
        QCOMPARE(first.size(), 4);
        QCOMPARE(first.at(0), m_symbols);
        QCOMPARE(first.at(1), QStringLiteral("QRCode"));
        QCOMPARE(first.at(2), QStringLiteral("alpha"));
        QVERIFY(first.at(3).contains(QLatin1Char('x')));
        QCOMPARE(run.lines.at(1).split(QLatin1Char('\t')).at(2), QStringLiteral("beta"));
    }

    void json()
    {
        const Run run = zebrik({QStringLiteral("--video"), QStringLiteral("--json"), m_symbols});
        QCOMPARE(run.exitCode, 0);
        QStringList texts;
        for (const QString &line : run.lines) {
            // Each line must be a complete JSON object of its own. A line that does not parse
            // gives an empty object, and the comparison of "file" then fails.
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            QCOMPARE(object.value(QLatin1String("file")).toString(), m_symbols);
            QCOMPARE(object.value(QLatin1String("found")).toBool(), true);
            QCOMPARE(object.value(QLatin1String("format")).toString(), QStringLiteral("QRCode"));
            texts << object.value(QLatin1String("text")).toString();
        }
        // Comparing the whole list checks number, order and content together, so a repeated
        // "alpha" would fail here.
        QCOMPARE(texts, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    }

    void nothingFound_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The video does hold symbols, but none in the formats asked for, which must end like a
        // video without any symbol.
        QTest::newRow("other formats requested")
            << QStringList{QStringLiteral("--formats"), QStringLiteral("EAN13,Code128"), QStringLiteral("--video"),
                           QStringLiteral("symbols.mp4")}
            << QStringLiteral("no barcode found");
        QTest::newRow("no symbol in the video") << QStringList{QStringLiteral("--video"), QStringLiteral("blank.mp4")}
                                                << QStringLiteral("no barcode found");
    }

    void nothingFound()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The rows hold bare file names, with the file as the last argument. It is resolved here
        // against the temporary directory, so a new row must keep that order.
        arguments.last() = m_directory.filePath(arguments.last());

        const Run run = zebrik(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.lines.isEmpty());
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    }

    // Input that is no video fails at once with exit status 3 and says why:
    // a file without a video stream is not played to its end (two minutes
    // of audio would outlast the run's timeout), a picture is not taken for
    // a video of one frame.
    void unreadableInput_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringLiteral("missing.mp4") << QStringLiteral("cannot read file");
        // An empty name resolves to the temporary directory itself.
        QTest::newRow("directory") << QString() << QStringLiteral("is a directory");
        QTest::newRow("text") << QStringLiteral("symbols1.png.txt") << QStringLiteral("cannot play video");
        QTest::newRow("picture") << QStringLiteral("symbols1.png") << QStringLiteral("is a picture, not a video");
        QTest::newRow("audio only") << QStringLiteral("tone.m4a") << QStringLiteral("has no video stream");
    }

    void unreadableInput()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        // Written anew for every row. The name has .png in the middle but the content is plain
        // text, so it can be taken for neither a picture nor a video.
        QFile notVideo(m_directory.filePath(QStringLiteral("symbols1.png.txt")));
        QVERIFY(notVideo.open(QIODevice::WriteOnly));
        notVideo.write("not a video\n");
        notVideo.close();
        const QString tone = m_directory.filePath(QStringLiteral("tone.m4a"));
        // The two minutes of audio are encoded for the first row only; later rows find the file
        // and skip ffmpeg.
        QVERIFY(QFile::exists(tone)
                || ZebrikTest::runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                          QStringLiteral("sine=frequency=440:duration=120"), QStringLiteral("-b:a"),
                                          QStringLiteral("16k"), tone}));

        const Run run = zebrik({QStringLiteral("--video"), m_directory.filePath(file)});
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.lines.isEmpty());
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1); // the tool's message alone
    }

    // Every frame is read, however fast the file plays: a symbol shown in one
    // frame of two seconds at 30 frames per second is found. Standard error
    // holds nothing but the tool's own words unless --verbose.
    void everyFrameReadQuietly()
    {
        QImage white(320, 240, QImage::Format_Grayscale8);
        white.fill(255);
        for (int i = 0; i < 60; ++i) {
            // Index 37 is the 38th of 60 pictures, shown about 1.23 seconds into the video for a
            // thirtieth of a second. A reader that drops frames would probably miss it.
            const QImage picture = i == 37 ? ZebrikTest::qrPicture(QStringLiteral("one frame")) : white;
            // The number is padded to two digits, as in flash07.png, to match the pattern
            // flash%02d.png given to ffmpeg.
            QVERIFY(picture.save(m_directory.filePath(QStringLiteral("flash%1.png").arg(i, 2, 10, QLatin1Char('0')))));
        }
        const QString flash = m_directory.filePath(QStringLiteral("flash.mp4"));
        QVERIFY(ZebrikTest::runFfmpeg({QStringLiteral("-framerate"), QStringLiteral("30"), QStringLiteral("-i"),
                                       m_directory.filePath(QStringLiteral("flash%02d.png")), QStringLiteral("-c:v"),
                                       QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                       flash}));

        const Run run = zebrik({QStringLiteral("--video"), flash});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines.size(), 1);
        // value(2) gives an empty string if the column is missing, so a malformed line fails the
        // comparison instead of stopping the program.
        QCOMPARE(run.lines.first().split(QLatin1Char('\t')).value(2), QStringLiteral("one frame"));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));

        const Run blank = zebrik({QStringLiteral("--video"), m_blank});
        QCOMPARE(blank.exitCode, 1);
        const QStringList errorLines = blank.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The list must hold exactly this one message; a single line from the media backend would
        // fail the test.
        QCOMPARE(errorLines, QStringList{QStringLiteral("zebrik scan: %1: no barcode found").arg(m_blank)});

        // The backend's messages come back with --verbose.
        const Run verbose = zebrik({QStringLiteral("--video"), QStringLiteral("--verbose"), m_blank});
        QCOMPARE(verbose.exitCode, 1);
        QVERIFY2(verbose.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() > 1, qPrintable(verbose.errors));
    }

    // Each frame gets the video scanner's cheap read unless --thorough asks
    // for the further reads of a still picture: a symbol that only those
    // read is found with the option and not without it.
    void thoroughOnRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("light on dark") << QStringLiteral("light on dark");
        QTest::newRow("low contrast") << QStringLiteral("low contrast");
    }

    void thoroughOnRequest()
    {
        QFETCH(QString, kind);
        // The row's kind is also the text in the symbol, so the last comparison shows that this
        // very symbol was read.
        QImage picture = ZebrikTest::qrPicture(kind);
        if (kind == QLatin1String("light on dark")) {
            picture.invertPixels();
        } else {
            // Dark 120 on light 134: below the contrast the reader's adaptive
            // binarizer needs, split by a fixed threshold at mid-grey.
            for (int y = 0; y < picture.height(); ++y) {
                // The loop handles one byte per pixel and so needs an 8-bit picture. Zero becomes
                // 120 and any other value 134, which leaves a difference of 14 levels on either
                // side of mid-grey.
                uchar *line = picture.scanLine(y);
                for (int x = 0; x < picture.width(); ++x)
                    line[x] = line[x] ? 134 : 120;
            }
        }
        QImage white(320, 240, QImage::Format_Grayscale8);
        white.fill(255);
        // Gives each row its own file names, such as light-on-dark1.png, so that the rows do not
        // overwrite each other's pictures.
        const QString name = QString(kind).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString video = makeVideo(name, {white, picture, picture, white});
        QVERIFY(!video.isEmpty());

        // This run must find nothing. If the cheap read found the symbol, the second run would
        // prove nothing about --thorough.
        const Run cheap = zebrik({QStringLiteral("--video"), video});
        QCOMPARE(cheap.exitCode, 1);
        QVERIFY(cheap.lines.isEmpty());

        const Run thorough = zebrik({QStringLiteral("--video"), QStringLiteral("--thorough"), video});
        QCOMPARE(thorough.exitCode, 0);
        QCOMPARE(thorough.lines.size(), 1);
        QCOMPARE(thorough.lines.first().split(QLatin1Char('\t')).value(2), kind);
    }

    // No file, two files and an unknown format name must each give status 2, which keeps a wrong
    // call distinct from a video without symbols (1) and from unreadable input (3).
    void usageErrors()
    {
        QCOMPARE(zebrik({QStringLiteral("--video")}).exitCode, 2);
        QCOMPARE(zebrik({QStringLiteral("--video"), m_symbols, m_blank}).exitCode, 2);
        QCOMPARE(zebrik({QStringLiteral("--video"), QStringLiteral("--formats"), QStringLiteral("nonsense"), m_symbols})
                     .exitCode,
                 2);
    }
};

QTEST_MAIN(tst_VideoScanCommand)
#include "tst_videoscancommand.moc"
