// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// End to end: a video of our own symbols, made with ffmpeg, played by
// QMediaPlayer into a QVideoSink and scanned by VideoScanner.
#include "mediafiles.h"
#include "videoframes.h"

#include <video/videoscanner_p.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace Zebrik;

// Encodes three numbered QR Code pictures as a slideshow in several codecs and checks that
// playback yields their texts in order. The pictures are made once and shared by the rows, each of
// which writes its own video beside them. Frames go from the player through the sink to the
// scanner, whose content signal fills the list that is compared at the end.
class tst_VideoPlayback : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_directory;
    // Neighbours must differ, because the collecting slot drops a text equal to the one before it.
    const QStringList m_payloads = {QStringLiteral("first payload"), QStringLiteral("second payload"),
                                    QStringLiteral("third payload")};

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so no row runs without the program.
        if (!ZebrikTest::haveFfmpeg())
            QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_directory.isValid());
        for (int i = 0; i < m_payloads.size(); ++i) {
            // The symbol also moves, to x = 60, 80 and 100, so position changes along with
            // content.
            const QImage picture = ZebrikTest::qrPicture(m_payloads.at(i), {320, 240}, {60 + 20 * i, 30});
            QVERIFY(picture.save(m_directory.filePath(QStringLiteral("symbol%1.png").arg(i + 1))));
        }
    }

    void payloadsInOrder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("encoding");
        QTest::newRow("H.264 MP4") << QStringLiteral("symbols.mp4")
                                   << QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
        QTest::newRow("VP8 WebM") << QStringLiteral("symbols.webm")
                                  << QStringList{QStringLiteral("-c:v"), QStringLiteral("libvpx"),
                                                 QStringLiteral("-b:v"), QStringLiteral("1M")};
        QTest::newRow("FFV1 10-bit MKV") << QStringLiteral("symbols.mkv")
                                         << QStringList{QStringLiteral("-c:v"), QStringLiteral("ffv1"),
                                                        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p10le")};
    }

    // Each symbol is shown for half a second at ten frames per second.
    void payloadsInOrder()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, encoding);
        const QString file = m_directory.filePath(fileName);
        QVERIFY(ZebrikTest::encodeSlideshow(m_directory.filePath(QStringLiteral("symbol%d.png")), encoding, file));

        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoOutput(&sink);
        VideoScanner scanner;
        scanner.setVideoSink(&sink);
        QStringList found;
        // Empty results between symbols are passed over, and a symbol lost and found again is
        // listed once.
        connect(&scanner, &VideoScanner::resultContentChanged, this, [&found](const ScanResult &result) {
            if (result.hasText() && (found.isEmpty() || found.last() != result.text()))
                found << result.text();
        });
        QSignalSpy errors(&player, &QMediaPlayer::errorOccurred);

        player.setSource(QUrl::fromLocalFile(file));
        player.play();
        // An error ends the wait at once instead of using up the 30 seconds; the next check then
        // reports it.
        QTRY_VERIFY_WITH_TIMEOUT(player.mediaStatus() == QMediaPlayer::EndOfMedia || !errors.isEmpty(), 30000);
        QVERIFY2(errors.isEmpty(), qPrintable(player.errorString()));
        // The media can end while the last frame is still being read, and comparing now could miss
        // the third payload.
        QTRY_VERIFY(!hasFrameInFlight(scanner));
        QCOMPARE(found, m_payloads);
    }
};

QTEST_MAIN(tst_VideoPlayback)
#include "tst_videoplayback.moc"
