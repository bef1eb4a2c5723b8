// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The worker reads one frame of every pixel format a sink can deliver and
// reports the symbol where the picture shows it.
#include "videoframes.h"

#include <video/videoscannerworker_p.h>

#include <Zebrik/imagescanner.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace Zebrik;
using F = QVideoFrameFormat;

Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)

class tst_VideoScannerWorker : public QObject
{
    Q_OBJECT

private:
    static ScanResult scanFrame(const QVideoFrame &frame, bool verticallyFlipped, Format::BarcodeFormats formats = {})
    {
        VideoScannerWorker worker;
        QSignalSpy results(&worker, &VideoScannerWorker::result);
        worker.slotScanFrame(VideoScannerFrame(frame, verticallyFlipped, formats));
        if (results.size() != 1)
            return {};
        return results.at(0).at(0).value<ScanResult>();
    }

private slots:
    void everyPixelFormat_data()
    {
        QTest::addColumn<F::PixelFormat>("pixelFormat");
        QTest::addColumn<bool>("bottomToTop");
        for (F::PixelFormat format : ZebrikTest::memoryPixelFormats()) {
            const QByteArray name = F::pixelFormatToString(format).toLatin1();
            QTest::newRow(name.constData()) << format << false;
            if (format != F::Format_YUV420P10) // decoded by ffmpeg: always top to bottom
                QTest::newRow((name + " bottom-to-top").constData()) << format << true;
        }
    }

    // Same content and format as the picture scanned as a still image, and
    // the symbol where the picture shows it, whatever the layout, with noise
    // in every byte that is not luminance.
    void everyPixelFormat()
    {
        QFETCH(F::PixelFormat, pixelFormat);
        QFETCH(bool, bottomToTop);
        // Off-centre, so that a missing or double mirroring shows.
        const QImage picture = ZebrikTest::qrPicture(QStringLiteral("Zebrik video frame"), {320, 240}, {24, 12});
        const ScanResult expected = ImageScanner::scan(picture);
        QVERIFY(expected.hasText());
        QRect expectedRect = expected.boundingRect();
        if (bottomToTop && pixelFormat != F::Format_Jpeg) {
            // Read in place, the reader sees the rows as stored; its corner
            // estimates are not mirror-symmetric to the pixel, so mirror what
            // it finds in the stored picture. (toImage() turns a JPEG upright.)
            const QRect inStored = ImageScanner::scan(picture.mirrored(false, true)).boundingRect();
            expectedRect =
                QRect(QPoint(inStored.left(), 239 - inStored.bottom()), QPoint(inStored.right(), 239 - inStored.top()));
            QVERIFY(qAbs(expectedRect.top() - expected.boundingRect().top()) <= 1);
        }

        const QVideoFrame frame = ZebrikTest::makeFrame(picture, pixelFormat, bottomToTop);
        if (!frame.isValid() && pixelFormat == F::Format_YUV420P10)
            QSKIP("no 10-bit frame: ffmpeg or its FFV1 playback through QMediaPlayer is missing");
        QVERIFY(frame.isValid());
        QCOMPARE(frame.pixelFormat(), pixelFormat);

        const bool wasMapped = frame.isMapped();
        const ScanResult result = scanFrame(frame, bottomToTop);
        QCOMPARE(result.content(), expected.content());
        QCOMPARE(result.format(), Format::QRCode);
        QCOMPARE(result.boundingRect(), expectedRect);
        QCOMPARE(frame.isMapped(), wasMapped);
    }

    void formatRequestIsApplied()
    {
        const QVideoFrame frame =
            ZebrikTest::makeFrame(ZebrikTest::qrPicture(QStringLiteral("formats")), F::Format_NV12);
        QCOMPARE(scanFrame(frame, false, Format::QRCode).text(), QStringLiteral("formats"));
        QCOMPARE(scanFrame(frame, false, Format::QRCode | Format::Aztec).text(), QStringLiteral("formats"));
        QVERIFY(!scanFrame(frame, false, Format::EAN13).hasContent());
    }

    void frameWithoutSymbolGivesEmptyResult()
    {
        QImage blank(320, 240, QImage::Format_Grayscale8);
        blank.fill(255);
        VideoScannerWorker worker;
        QSignalSpy results(&worker, &VideoScannerWorker::result);
        worker.slotScanFrame(VideoScannerFrame(ZebrikTest::makeFrame(blank, F::Format_NV12), false, {}));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).value<ScanResult>(), ScanResult());
    }
};

QTEST_MAIN(tst_VideoScannerWorker)
#include "tst_videoscannerworker.moc"
