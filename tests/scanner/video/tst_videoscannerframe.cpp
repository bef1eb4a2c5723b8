// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Frame access: the views over frame memory stay inside the plane, the copy
// of a texture-backed frame's first plane is what gets read, and frames that
// cannot be read give an invalid result without a read.
#include "videoframes.h"

#include <video/framereader_p.h>

#include <QtTest/QTest>

#include <cstring>

using namespace Zebrik;
using F = QVideoFrameFormat;

class tst_VideoScannerFrame : public QObject
{
    Q_OBJECT

private slots:
    void viewFits_data()
    {
        QTest::addColumn<qsizetype>("planeSize");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("rowStride");
        QTest::addColumn<int>("pixelStep");
        QTest::addColumn<int>("bytesPerPixel");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fits");
        // A 640 × 480 NV12 Y plane with a padded stride: 704 × 479 + 640.
        QTest::newRow("exact Y plane") << qsizetype(337856) << 0 << 704 << 1 << 1 << 640 << 480 << true;
        QTest::newRow("Y plane one byte short") << qsizetype(337855) << 0 << 704 << 1 << 1 << 640 << 480 << false;
        // UYVY: the last Y byte is the last byte of the plane.
        QTest::newRow("UYVY exact") << qsizetype(1280 * 480) << 1 << 1280 << 2 << 1 << 640 << 480 << true;
        QTest::newRow("UYVY offset past the end")
            << qsizetype(1280 * 480) << 2 << 1280 << 2 << 1 << 640 << 480 << false;
        QTest::newRow("ARGB needs four bytes")
            << qsizetype(2560 * 480 - 1) << 0 << 2560 << 4 << 4 << 640 << 480 << false;
        QTest::newRow("stride 0 is width × step") << qsizetype(640 * 480) << 0 << 0 << 1 << 1 << 640 << 480 << true;
        QTest::newRow("stride 0, one byte short")
            << qsizetype(640 * 480 - 1) << 0 << 0 << 1 << 1 << 640 << 480 << false;
        QTest::newRow("empty plane") << qsizetype(0) << 0 << 640 << 1 << 1 << 640 << 480 << false;
        QTest::newRow("negative stride") << qsizetype(1 << 20) << 0 << -640 << 1 << 1 << 640 << 480 << false;
        QTest::newRow("negative offset") << qsizetype(1 << 20) << -1 << 640 << 1 << 1 << 640 << 480 << false;
        QTest::newRow("zero width") << qsizetype(1 << 20) << 0 << 640 << 1 << 1 << 0 << 480 << false;
        QTest::newRow("zero height") << qsizetype(1 << 20) << 0 << 640 << 1 << 1 << 640 << 0 << false;
        // 2^31 rows of 2^31 bytes: must not wrap around to a small number.
        QTest::newRow("int overflow") << qsizetype(1 << 20) << 0 << INT_MAX << 1 << 1 << 16 << INT_MAX << false;
    }

    void viewFits()
    {
        QFETCH(qsizetype, planeSize);
        QFETCH(int, offset);
        QFETCH(int, rowStride);
        QFETCH(int, pixelStep);
        QFETCH(int, bytesPerPixel);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, fits);
        QCOMPARE(Zebrik::viewFits(planeSize, offset, rowStride, pixelStep, bytesPerPixel, width, height), fits);
    }

    void unreadableFrames_data()
    {
        QTest::addColumn<QVideoFrame>("frame");
        QTest::newRow("default frame") << QVideoFrame();
        QTest::newRow("Format_Invalid") << QVideoFrame(QVideoFrameFormat({320, 240}, F::Format_Invalid));
        // Qt gives sampler frames no memory buffer: mapping fails.
        QTest::newRow("SamplerExternalOES without pixels")
            << QVideoFrame(QVideoFrameFormat({320, 240}, F::Format_SamplerExternalOES));
        // Qt 6.4 stores its own YUV420P10 frames with one byte per sample:
        // the declared 16-bit samples exceed the plane.
        QTest::newRow("YUV420P10 larger than its data")
            << QVideoFrame(QVideoFrameFormat({320, 240}, F::Format_YUV420P10));
        // zxing-cpp 1.4's Aztec detector throws std::out_of_range on this
        // picture: eleven black pixels, then white.
        QImage tiny(6, 5, QImage::Format_Grayscale8);
        tiny.fill(255);
        std::memset(tiny.scanLine(0), 0, 6);
        std::memset(tiny.scanLine(1), 0, 5);
        QTest::newRow("6x5 that makes the reader throw") << ZebrikTest::makeFrame(tiny, F::Format_Y8);
        // 16385 x 16384 is just over the read limit of 2^28 pixels: not read,
        // although it shows a QR Code.
        QTest::newRow("over the read limit") << ZebrikTest::makeFrame(
            ZebrikTest::qrPicture(QStringLiteral("too large"), {16385, 16384}, {100, 100}, 200), F::Format_Y8);
        // Mapping these divides by zero inside Qt 6.4.
        for (const F::PixelFormat format : {F::Format_YUV420P, F::Format_YV12, F::Format_YUV420P10}) {
            QTest::addRow("%s one row high", QVideoFrameFormat::pixelFormatToString(format).toLatin1().constData())
                << QVideoFrame(QVideoFrameFormat({64, 1}, format));
        }
    }

    void unreadableFrames()
    {
        QFETCH(QVideoFrame, frame);
        VideoScannerFrame scannerFrame(frame, false, {});
        QVERIFY(!readFrame(scannerFrame).isValid());
        QVERIFY(!frame.isMapped());

        // The same through the copy made for frames in graphics memory.
        QByteArray buffer;
        VideoScannerFrame prepared(frame, false, {});
        prepared.prepareTextureFrame(buffer);
        QVERIFY(!readFrame(prepared).isValid());
        QVERIFY(!frame.isMapped());
    }

    // A frame that another holder keeps mapped read-write cannot be mapped
    // read-only: the reader reads nothing, neither through the other
    // holder's pointer nor through a copy, and leaves that mapping alone.
    void frameMappedReadWriteElsewhere()
    {
        const QImage picture = ZebrikTest::qrPicture(QStringLiteral("mapped elsewhere"));
        QVideoFrame frame = ZebrikTest::makeFrame(picture, F::Format_Y8);
        {
            VideoScannerFrame unmappedFirst(frame, false, {});
            QVERIFY(readFrame(unmappedFirst).isValid()); // readable when nobody holds a mapping
        }
        QVERIFY(!frame.isMapped());
        QVERIFY(frame.map(QVideoFrame::ReadWrite));
        uchar *const bits = frame.bits(0);
        const QByteArray before(reinterpret_cast<const char *>(bits), frame.mappedBytes(0));

        VideoScannerFrame scannerFrame(frame, false, {});
        QVERIFY(!readFrame(scannerFrame).isValid());
        QByteArray buffer;
        VideoScannerFrame prepared(frame, false, {});
        prepared.prepareTextureFrame(buffer);
        QVERIFY(buffer.isEmpty());
        QVERIFY(!readFrame(prepared).isValid());

        QVERIFY(frame.isMapped());
        QCOMPARE(frame.mapMode(), QVideoFrame::ReadWrite);
        QCOMPARE(frame.bits(0), bits);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bits), frame.mappedBytes(0)), before);
        bits[0] = uchar(~bits[0]); // still ours to write
        frame.unmap();
        QVERIFY(!frame.isMapped());
    }

    // A texture-backed frame is copied on the receiving thread; the scanner
    // thread reads the copy, with the stride the plane had when mapped (the
    // unmapped frame reports 0), and the buffer serves frame after frame.
    void preparedFrameReadsItsCopy()
    {
        const QImage picture = ZebrikTest::qrPicture(QStringLiteral("copied plane"), {330, 240});
        QVideoFrame frame = ZebrikTest::makeFrame(picture, F::Format_NV12);
        QVERIFY(frame.map(QVideoFrame::ReadOnly));
        const int mappedStride = frame.bytesPerLine(0);
        const int mappedBytes = frame.mappedBytes(0);
        frame.unmap();
        QVERIFY(mappedStride > picture.width()); // padded rows: a wrong stride shears the picture

        QByteArray buffer;
        VideoScannerFrame scannerFrame(frame, false, {});
        scannerFrame.prepareTextureFrame(buffer);
        QVERIFY(!frame.isMapped());
        QCOMPARE(buffer.size(), mappedBytes);
        QCOMPARE(scannerFrame.bytesPerLine(), mappedStride);
        const char *storage = buffer.constData();

        // Blank the frame itself: only the copy still shows the symbol.
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        std::memset(frame.bits(0), 255, size_t(frame.mappedBytes(0)));
        frame.unmap();
        const ZXing::Result reading = readFrame(scannerFrame);
        QVERIFY(reading.isValid());
        QCOMPARE(QString::fromStdString(reading.text()), QStringLiteral("copied plane"));

        VideoScannerFrame nextFrame(ZebrikTest::makeFrame(picture, F::Format_NV12), false, {});
        nextFrame.prepareTextureFrame(buffer);
        QCOMPARE(buffer.constData(), storage);
        QVERIFY(readFrame(nextFrame).isValid());
    }

    // A frame whose mapping failed when it was prepared leaves an empty copy.
    // The reused buffer still holds the previous frame's pixels, which must
    // not be reported for this frame.
    void emptyCopyIsNotRead()
    {
        QByteArray buffer;
        VideoScannerFrame previous(
            ZebrikTest::makeFrame(ZebrikTest::qrPicture(QStringLiteral("previous frame")), F::Format_Y8), false, {});
        previous.prepareTextureFrame(buffer);
        QVERIFY(readFrame(previous).isValid());

        QImage blank(320, 240, QImage::Format_Grayscale8);
        blank.fill(255);
        VideoScannerFrame unmapped(ZebrikTest::makeFrame(blank, F::Format_Y8), false, {});
        unmapped.copyFrameData(buffer); // not mapped: mappedBytes(0) is 0
        QVERIFY(buffer.isEmpty());
        QVERIFY(unmapped.bits() != nullptr);
        QVERIFY(!readFrame(unmapped).isValid());
    }

    // A Jpeg frame prepared on the receiving thread arrives as an image.
    void preparedJpegFrameIsConverted()
    {
        const QVideoFrame frame = ZebrikTest::makeFrame(ZebrikTest::qrPicture(QStringLiteral("jpeg")), F::Format_Jpeg);
        QByteArray buffer;
        VideoScannerFrame scannerFrame(frame, false, {});
        scannerFrame.prepareTextureFrame(buffer);
        QVERIFY(buffer.isEmpty());
        QCOMPARE(scannerFrame.image().size(), QSize(320, 240));
        const ZXing::Result reading = readFrame(scannerFrame);
        QCOMPARE(QString::fromStdString(reading.text()), QStringLiteral("jpeg"));
        QVERIFY(!frame.isMapped());
    }
};

QTEST_MAIN(tst_VideoScannerFrame)
#include "tst_videoscannerframe.moc"
