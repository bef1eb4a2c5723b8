// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// VideoScanner fed through a real QVideoSink.
#include "videoframes.h"

#include <video/framereader_p.h>
#include <video/videoscanner_p.h>
#include <video/videoscannerworker_p.h>

#include <Zebrik/imagescanner.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaProperty>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtMultimedia/QVideoSink>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>
#include <thread>

using namespace Zebrik;
using F = QVideoFrameFormat;

namespace {

QVideoFrame symbolFrame(const QString &text, QPoint topLeft = {40, 30})
{
    return ZebrikTest::makeFrame(ZebrikTest::qrPicture(text, {320, 240}, topLeft), F::Format_NV12);
}

QVideoFrame blankFrame(QSize size = {320, 240})
{
    QImage blank(size, QImage::Format_Grayscale8);
    blank.fill(255);
    return ZebrikTest::makeFrame(blank, F::Format_NV12);
}

// A 640 × 480 picture with one QR Code in its top-left quarter and another
// in its bottom-right quarter; with @p mirroredSymbols, each symbol upside
// down where it stands, so that the picture stored bottom-to-top holds
// upright symbols (ZXing 1.4 reads few mirrored QR Codes).
QImage twoQuartersPicture(bool mirroredSymbols = false)
{
    QImage picture(640, 480, QImage::Format_Grayscale8);
    picture.fill(255);
    const auto draw = [&picture, mirroredSymbols](const QString &text, QPoint topLeft) {
        const QImage symbol = ZebrikTest::qrPicture(text, {320, 240}, {0, 0});
        // The symbol and its quiet zone of four 4-pixel modules, as drawn.
        int side = 0;
        for (int y = 0; y < symbol.height(); ++y) {
            if (std::memchr(symbol.constScanLine(y), 0, size_t(symbol.width())))
                side = y + 1 + 16;
        }
        const QImage placed =
            mirroredSymbols ? symbol.copy(0, 0, 320, side).mirrored(false, true) : symbol.copy(0, 0, 320, side);
        for (int y = 0; y < placed.height(); ++y)
            std::memcpy(picture.scanLine(topLeft.y() + y) + topLeft.x(), placed.constScanLine(y), 200);
    };
    draw(QStringLiteral("upper left"), {40, 20});
    draw(QStringLiteral("lower right"), {380, 280});
    return picture;
}

struct Expected
{
    QString text;
    QRect rect; // in frame coordinates
};

// What the reader finds in @p region of @p picture stored with
// @p bottomToTop rows, in frame coordinates: the reader sees the rows as
// stored, and its corner estimates are not mirror-symmetric to the pixel.
Expected expectedInRegion(const QImage &picture, const QRect &region, bool bottomToTop)
{
    const int height = picture.height();
    const QImage stored = bottomToTop ? picture.mirrored(false, true) : picture;
    const QRect storedRegion = bottomToTop
        ? QRect(region.x(), height - region.y() - region.height(), region.width(), region.height())
        : region;
    const ScanResult found = ImageScanner::scan(stored.copy(storedRegion));
    if (!found.hasContent())
        return {};
    const QRect inStored = found.boundingRect().translated(storedRegion.topLeft());
    if (!bottomToTop)
        return {found.text(), inStored};
    return {found.text(),
            QRect(QPoint(inStored.left(), height - 1 - inStored.bottom()),
                  QPoint(inStored.right(), height - 1 - inStored.top()))};
}

// A picture that the first read of a frame leaves unread and a further read
// of a still picture reads.
QImage furtherReadPicture(const QString &kind)
{
    if (kind == QLatin1String("low contrast")) {
        // Dark 120 on light 134: below the minimum contrast of the reader's
        // adaptive binarizer, split by the fixed threshold at 127.
        QImage picture = ZebrikTest::qrPicture(QStringLiteral("low contrast"), {320, 240}, {40, 30});
        for (int y = 0; y < picture.height(); ++y) {
            uchar *line = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x)
                line[x] = line[x] ? 134 : 120;
        }
        return picture;
    }
    if (kind == QLatin1String("small modules")) {
        // A Code 128 symbol of 1.5 pixels a module, smoothly scaled down:
        // read at twice the size.
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
        writer.setMargin(10);
        const ZXing::BitMatrix modules = writer.encode(L"small modules", 0, 0);
        QImage large(modules.width() * 3 + 60, 150, QImage::Format_Grayscale8);
        large.fill(255);
        for (int y = 30; y < 120; ++y) {
            uchar *line = large.scanLine(y);
            for (int x = 0; x < modules.width() * 3; ++x)
                line[30 + x] = modules.get(x / 3, 0) ? 0 : 255;
        }
        return large.scaled(int(large.width() * 0.5), int(large.height() * 0.5), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    }
    // Light on dark: the inverted read, one of the further reads.
    QImage picture = ZebrikTest::qrPicture(QStringLiteral("light on dark"), {320, 240}, {40, 30});
    picture.invertPixels();
    return picture;
}

} // namespace

Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)

class tst_VideoScanner : public QObject
{
    Q_OBJECT

private:
    // Hands @p frame to the sink and waits until the scanner has its result.
    static bool deliver(QVideoSink &sink, const QVideoFrame &frame, const VideoScanner &scanner)
    {
        sink.setVideoFrame(frame);
        if (!hasFrameInFlight(scanner))
            return false;
        return QTest::qWaitFor([&scanner] { return !hasFrameInFlight(scanner); }, 20000);
    }

private slots:
    void initialState()
    {
        VideoScanner scanner;
        QCOMPARE(scanner.result(), ScanResult());
        QCOMPARE(scanner.formats(), Format::BarcodeFormats());
        QCOMPARE(scanner.videoSink(), nullptr);
        QVERIFY(!scanner.tryInverted());
        QVERIFY(!scanner.isThorough());
        QCOMPARE(scanner.regionOfInterest(), QRectF(0, 0, 1, 1));
        QVERIFY(!hasFrameInFlight(scanner));
    }

    void threadAndMetaTypes()
    {
        VideoScanner scanner;
        const QThread *thread = scannerThread(scanner);
        QCOMPARE(thread->objectName(), QStringLiteral("Zebrik Barcode Scanner Worker"));
        QVERIFY(thread->isRunning());
        QVERIFY(thread != QThread::currentThread());

        QVERIFY(QMetaType::fromName("Zebrik::VideoScannerFrame").isValid());
        QCOMPARE(QMetaType::fromName("Zebrik::VideoScannerFrame"), QMetaType::fromType<VideoScannerFrame>());
        QVERIFY(QMetaType::fromName("QVideoSink*").isValid());

        const QMetaObject &meta = VideoScanner::staticMetaObject;
        QCOMPARE(meta.className(), "Zebrik::VideoScanner");
        QCOMPARE(VideoScannerWorker::staticMetaObject.className(), "Zebrik::VideoScannerWorker");
        const int first = meta.propertyOffset();
        QCOMPARE(meta.propertyCount() - first, 6);
        QCOMPARE(meta.property(first).name(), "result");
        QCOMPARE(meta.property(first + 1).name(), "formats");
        QCOMPARE(meta.property(first + 2).name(), "videoSink");
        QCOMPARE(meta.property(first + 2).typeName(), "QVideoSink*");
        QCOMPARE(meta.property(first + 3).name(), "tryInverted");
        QVERIFY(meta.property(first + 3).hasNotifySignal());
        QCOMPARE(meta.property(first + 4).name(), "regionOfInterest");
        QVERIFY(meta.property(first + 4).hasNotifySignal());
        QVERIFY(meta.property(first + 4).isResettable());
        QCOMPARE(meta.property(first + 5).name(), "thorough");
        QVERIFY(meta.property(first + 5).hasNotifySignal());

        // The property system reaches the sink as a QObject pointer.
        QVideoSink sink;
        QVERIFY(scanner.setProperty("videoSink", QVariant::fromValue(&sink)));
        QCOMPARE(scanner.property("videoSink").value<QVideoSink *>(), &sink);
        scanner.setProperty("formats", QVariant::fromValue(Format::BarcodeFormats(Format::QRCode)));
        QCOMPARE(scanner.formats(), Format::BarcodeFormats(Format::QRCode));
    }

    // The same symbol in many frames gives each signal once; a moved symbol
    // only resultChanged; a symbol that leaves both, with the empty result.
    void signalSequences()
    {
        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        QSignalSpy changed(&scanner, &VideoScanner::resultChanged);
        QSignalSpy contentChanged(&scanner, &VideoScanner::resultContentChanged);

        for (int i = 0; i < 3; ++i)
            QVERIFY(deliver(sink, symbolFrame(QStringLiteral("still")), scanner));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(contentChanged.size(), 1);
        QCOMPARE(scanner.result().text(), QStringLiteral("still"));
        QCOMPARE(changed.at(0).at(0).value<ScanResult>(), scanner.result());
        const QRect firstPlace = scanner.result().boundingRect();

        QVERIFY(deliver(sink, symbolFrame(QStringLiteral("still"), {120, 60}), scanner));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(contentChanged.size(), 1);
        QCOMPARE(scanner.result().boundingRect(), firstPlace.translated(80, 30));

        QVERIFY(deliver(sink, blankFrame(), scanner));
        QVERIFY(deliver(sink, blankFrame(), scanner));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(contentChanged.size(), 2);
        QCOMPARE(contentChanged.at(1).at(0).value<ScanResult>(), ScanResult());
        QCOMPARE(scanner.result(), ScanResult());

        QVERIFY(deliver(sink, symbolFrame(QStringLiteral("still")), scanner));
        QCOMPARE(changed.size(), 4);
        QCOMPARE(contentChanged.size(), 3);
    }

    // One frame in flight: of the frames arriving meanwhile only the latest
    // is kept, and taken as soon as the result is in; the others are never
    // read. Invalid frames are not taken.
    void onlyLatestFrameDuringDecodeIsKept()
    {
        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        QSignalSpy changed(&scanner, &VideoScanner::resultChanged);
        QList<bool> inFlightAtResult;
        connect(&scanner, &VideoScanner::resultChanged, this, [&] { inFlightAtResult << hasFrameInFlight(scanner); });

        sink.setVideoFrame(QVideoFrame());
        QVERIFY(!hasFrameInFlight(scanner));

        sink.setVideoFrame(symbolFrame(QStringLiteral("first")));
        QVERIFY(hasFrameInFlight(scanner));
        // The result can only arrive through this thread's event loop, so
        // these are sure to come while the first frame is in flight.
        sink.setVideoFrame(symbolFrame(QStringLiteral("second")));
        sink.setVideoFrame(symbolFrame(QStringLiteral("third")));
        sink.setVideoFrame(QVideoFrame()); // not kept in place of the third
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).value<ScanResult>().text(), QStringLiteral("first"));
        QCOMPARE(changed.at(1).at(0).value<ScanResult>().text(), QStringLiteral("third"));
        // The third was taken with the first result, the fourth below not yet sent.
        QCOMPARE(inFlightAtResult, (QList<bool>{true, false}));
        QTRY_VERIFY(!hasFrameInFlight(scanner));

        QVERIFY(deliver(sink, symbolFrame(QStringLiteral("fourth")), scanner));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(scanner.result().text(), QStringLiteral("fourth"));

        // A frame kept from a sink that is then replaced is not read.
        sink.setVideoFrame(symbolFrame(QStringLiteral("fifth")));
        sink.setVideoFrame(symbolFrame(QStringLiteral("kept, then left")));
        QVideoSink other;
        scanner.setVideoSink(&other);
        QTRY_COMPARE(changed.size(), 4);
        QCOMPARE(inFlightAtResult.last(), false);
        QCOMPARE(scanner.result().text(), QStringLiteral("fifth"));
    }

    // A new format request applies from the next frame taken; the frame in
    // flight keeps the request it was taken with.
    void setFormatsAppliesFromNextFrame()
    {
        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        QSignalSpy formatsChanged(&scanner, &VideoScanner::formatsChanged);

        scanner.setFormats(Format::QRCode);
        scanner.setFormats(Format::QRCode);
        QCOMPARE(formatsChanged.size(), 1);

        sink.setVideoFrame(symbolFrame(QStringLiteral("in flight")));
        scanner.setFormats(Format::EAN13);
        QCOMPARE(formatsChanged.size(), 2);
        QTRY_VERIFY(!hasFrameInFlight(scanner));
        QCOMPARE(scanner.result().text(), QStringLiteral("in flight"));

        QVERIFY(deliver(sink, symbolFrame(QStringLiteral("in flight")), scanner));
        QCOMPARE(scanner.result(), ScanResult());
    }

    void sameSinkTwiceAndSwitching()
    {
        VideoScanner scanner;
        QVideoSink first, second;
        QSignalSpy sinkChanged(&scanner, &VideoScanner::videoSinkChanged);

        scanner.setVideoSink(&first);
        scanner.setVideoSink(&first);
        QCOMPARE(sinkChanged.size(), 1);
        QCOMPARE(scanner.videoSink(), &first);

        scanner.setVideoSink(&second);
        QCOMPARE(sinkChanged.size(), 2);
        first.setVideoFrame(symbolFrame(QStringLiteral("first sink")));
        QVERIFY(!hasFrameInFlight(scanner));
        QVERIFY(deliver(second, symbolFrame(QStringLiteral("second sink")), scanner));
        QCOMPARE(scanner.result().text(), QStringLiteral("second sink"));

        scanner.setVideoSink(nullptr);
        QCOMPARE(sinkChanged.size(), 3);
        second.setVideoFrame(symbolFrame(QStringLiteral("no sink")));
        QVERIFY(!hasFrameInFlight(scanner));
    }

    // Light-on-dark symbols are read only with tryInverted; the rectangle is
    // the one of the same symbol printed dark on light.
    void invertedPass_data()
    {
        QTest::addColumn<F::PixelFormat>("pixelFormat");
        QTest::addColumn<QRectF>("region");
        const QRectF whole(0, 0, 1, 1);
        for (const F::PixelFormat format : {F::Format_NV12, F::Format_YUV420P, F::Format_UYVY, F::Format_XRGB8888,
                                            F::Format_BGRA8888, F::Format_P010, F::Format_Jpeg}) {
            QTest::newRow(F::pixelFormatToString(format).toLatin1().constData()) << format << whole;
        }
        QTest::newRow("NV12 in a region") << F::Format_NV12 << QRectF(0.05, 0.05, 0.6, 0.7);
        QTest::newRow("XRGB8888 in a region") << F::Format_XRGB8888 << QRectF(0.05, 0.05, 0.6, 0.7);
    }

    void invertedPass()
    {
        QFETCH(F::PixelFormat, pixelFormat);
        QFETCH(QRectF, region);
        const QImage printed = ZebrikTest::qrPicture(QStringLiteral("light on dark"), {320, 240}, {40, 30});
        QImage inverted = printed;
        inverted.invertPixels();
        const QVideoFrame frame = ZebrikTest::makeFrame(inverted, pixelFormat);
        QVERIFY(frame.isValid());

        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        scanner.setRegionOfInterest(region);
        QVERIFY(!scanner.tryInverted());
        QVERIFY(deliver(sink, frame, scanner));
        QCOMPARE(scanner.result(), ScanResult());

        QSignalSpy tryInvertedChanged(&scanner, &VideoScanner::tryInvertedChanged);
        scanner.setTryInverted(true);
        scanner.setTryInverted(true);
        QCOMPARE(tryInvertedChanged.size(), 1);
        QVERIFY(scanner.property("tryInverted").toBool());
        // A sink does not announce the frame it has already: a copy of the
        // frame is another frame.
        sink.setVideoFrame(QVideoFrame());
        QVERIFY(deliver(sink, ZebrikTest::makeFrame(inverted, pixelFormat), scanner));
        QCOMPARE(scanner.result().text(), QStringLiteral("light on dark"));
        QCOMPARE(scanner.result().format(), Format::QRCode);
        if (pixelFormat != F::Format_Jpeg) // JPEG blurs the edges a little
            QCOMPARE(scanner.result().boundingRect(), ImageScanner::scan(printed).boundingRect());
        else
            QVERIFY(scanner.result().boundingRect().intersects(ImageScanner::scan(printed).boundingRect()));

        // A symbol printed dark on light is found by the first pass, as before.
        QVERIFY(deliver(sink, ZebrikTest::makeFrame(printed, pixelFormat), scanner));
        QCOMPARE(scanner.result().text(), QStringLiteral("light on dark"));

        scanner.setTryInverted(false);
        QCOMPARE(tryInvertedChanged.size(), 2);
        QVERIFY(deliver(sink, ZebrikTest::makeFrame(inverted, pixelFormat), scanner));
        QCOMPARE(scanner.result(), ScanResult());
    }

    // A frame that only a further read of a still picture reads is found
    // with the thorough read and not without it, whatever the way to its
    // pixels (in place, every other byte, colour, a 10-bit copy, a
    // converted image) and within a region of interest; the rectangle is
    // the still scanner's for the same picture, in frame coordinates.
    void thoroughRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<F::PixelFormat>("pixelFormat");
        QTest::addColumn<QRectF>("region");
        const QRectF whole(0, 0, 1, 1);
        for (const char *kind : {"low contrast", "small modules", "light on dark"}) {
            for (const F::PixelFormat format :
                 {F::Format_NV12, F::Format_UYVY, F::Format_XRGB8888, F::Format_YUV420P10, F::Format_Jpeg}) {
                if (format == F::Format_Jpeg && qstrcmp(kind, "light on dark") != 0)
                    continue; // JPEG blurs fine modules and fine contrast alike
                QTest::addRow("%s, %s", kind, F::pixelFormatToString(format).toLatin1().constData())
                    << QString::fromLatin1(kind) << format << whole;
            }
            QTest::addRow("%s, NV12 in a region", kind)
                << QString::fromLatin1(kind) << F::Format_NV12 << QRectF(0.05, 0.05, 0.9, 0.9);
        }
    }

    void thoroughRead()
    {
        QFETCH(QString, kind);
        QFETCH(F::PixelFormat, pixelFormat);
        QFETCH(QRectF, region);
        const QImage picture = furtherReadPicture(kind);
        const QVideoFrame frame = ZebrikTest::makeFrame(picture, pixelFormat);
        if (!frame.isValid() && pixelFormat == F::Format_YUV420P10)
            QSKIP("no 10-bit frame: ffmpeg or its FFV1 playback through QMediaPlayer is missing");
        QVERIFY(frame.isValid());
        const QRect pixels = Zebrik::pixelRegion(region, picture.size());
        const ScanResult still = ImageScanner::scan(picture.copy(pixels));
        QVERIFY2(still.hasContent(), "the still scanner does not read the picture");

        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        scanner.setRegionOfInterest(region);
        QVERIFY(!scanner.isThorough());
        QVERIFY(deliver(sink, frame, scanner));
        QCOMPARE(scanner.result(), ScanResult());
        QCOMPARE(scanner.scanFrame(frame), ScanResult());

        QSignalSpy thoroughChanged(&scanner, &VideoScanner::thoroughChanged);
        scanner.setThorough(true);
        scanner.setThorough(true);
        QCOMPARE(thoroughChanged.size(), 1);
        QVERIFY(scanner.property("thorough").toBool());
        sink.setVideoFrame(QVideoFrame());
        QVERIFY(deliver(sink, ZebrikTest::makeFrame(picture, pixelFormat), scanner));
        const ScanResult found = scanner.result();
        QCOMPARE(found.text(), kind);
        QCOMPARE(found.format(), still.format());
        const QRect expected = still.boundingRect().translated(pixels.topLeft());
        if (pixelFormat != F::Format_Jpeg)
            QCOMPARE(found.boundingRect(), expected);
        else
            QVERIFY(found.boundingRect().intersects(expected));
        QVERIFY(pixels.contains(found.boundingRect()));
        // The same read on the calling thread, without a signal.
        QSignalSpy changed(&scanner, &VideoScanner::resultChanged);
        QCOMPARE(scanner.scanFrame(ZebrikTest::makeFrame(picture, pixelFormat)), found);
        QCOMPARE(changed.size(), 0);

        scanner.setThorough(false);
        QCOMPARE(thoroughChanged.size(), 2);
        QVERIFY(deliver(sink, ZebrikTest::makeFrame(picture, pixelFormat), scanner));
        QCOMPARE(scanner.result(), ScanResult());
    }

    // Only the region of interest is read, and what is found there is
    // reported in frame coordinates, for frames read in place (packed,
    // planar and semi-planar YUV, RGB, 16-bit and 10-bit samples), through an
    // 8-bit copy, and through a converted image, top-to-bottom or not.
    void regionOfInterest_data()
    {
        QTest::addColumn<F::PixelFormat>("pixelFormat");
        QTest::addColumn<bool>("bottomToTop");
        for (const F::PixelFormat format :
             {F::Format_NV12, F::Format_YUV420P, F::Format_YUV422P, F::Format_YUYV, F::Format_AYUV, F::Format_Y8,
              F::Format_XRGB8888, F::Format_RGBA8888, F::Format_ABGR8888, F::Format_Y16, F::Format_P010,
              F::Format_YUV420P10, F::Format_Jpeg}) {
            const QByteArray name = F::pixelFormatToString(format).toLatin1();
            QTest::newRow(name.constData()) << format << false;
            if (format != F::Format_YUV420P10) // decoded by ffmpeg: always top to bottom
                QTest::newRow((name + " bottom-to-top").constData()) << format << true;
        }
    }

    void regionOfInterest()
    {
        QFETCH(F::PixelFormat, pixelFormat);
        QFETCH(bool, bottomToTop);
        // Read where they lie, the rows of a bottom-to-top frame are read as
        // stored; QVideoFrame::toImage() turns a JPEG upright first.
        const bool readAsStored = bottomToTop && pixelFormat != F::Format_Jpeg;
        const QImage picture = twoQuartersPicture(readAsStored);
        const QVideoFrame frame = ZebrikTest::makeFrame(picture, pixelFormat, bottomToTop);
        if (!frame.isValid() && pixelFormat == F::Format_YUV420P10)
            QSKIP("no 10-bit frame: ffmpeg or its FFV1 playback through QMediaPlayer is missing");
        QVERIFY(frame.isValid());

        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        QVERIFY(deliver(sink, frame, scanner));
        QVERIFY(scanner.result().hasContent()); // the whole frame: one of the two

        struct Case
        {
            QRectF region;
            QString text; // empty: nothing there
        };
        const Case cases[] = {
            {{0.0, 0.0, 0.5, 0.5}, QStringLiteral("upper left")},
            {{0.5, 0.5, 0.5, 0.5}, QStringLiteral("lower right")},
            {{0.5, 0.0, 0.5, 0.5}, QString()},
            {{0.0, 0.5, 0.5, 0.5}, QString()},
            // Not on pixel edges: every pixel touched is read.
            {{0.51, 0.52, 0.37, 0.33}, QStringLiteral("lower right")},
        };
        // JPEG blurs the edges a little, so the two pictures read differently.
        const bool exactPixels = pixelFormat != F::Format_Jpeg;
        for (const Case &c : cases) {
            scanner.setRegionOfInterest(c.region);
            sink.setVideoFrame(QVideoFrame());
            QVERIFY(deliver(sink, ZebrikTest::makeFrame(picture, pixelFormat, bottomToTop), scanner));
            const ScanResult result = scanner.result();
            QCOMPARE(result.text(), c.text);
            if (c.text.isEmpty())
                continue;
            const QRect pixels = Zebrik::pixelRegion(c.region, picture.size());
            const Expected expected = expectedInRegion(picture, pixels, readAsStored);
            QCOMPARE(expected.text, c.text);
            if (exactPixels)
                QCOMPARE(result.boundingRect(), expected.rect);
            else
                QVERIFY(qAbs(result.boundingRect().left() - expected.rect.left()) <= 2
                        && qAbs(result.boundingRect().top() - expected.rect.top()) <= 2);
            QVERIFY(pixels.contains(result.boundingRect()));
        }
    }

    void regionOfInterestClamping_data()
    {
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<QRectF>("clamped");
        const QRectF whole(0, 0, 1, 1);
        const double nan = qQNaN(), infinity = qInf();
        QTest::newRow("inside") << QRectF(0.25, 0.25, 0.5, 0.5) << QRectF(0.25, 0.25, 0.5, 0.5);
        QTest::newRow("whole") << whole << whole;
        QTest::newRow("overhangs right and bottom") << QRectF(0.5, 0.75, 1, 1) << QRectF(0.5, 0.75, 0.5, 0.25);
        QTest::newRow("overhangs left and top") << QRectF(-0.5, -1, 1, 1.5) << QRectF(0, 0, 0.5, 0.5);
        QTest::newRow("larger than the frame") << QRectF(-1, -1, 3, 3) << whole;
        QTest::newRow("negative size") << QRectF(0.75, 0.5, -0.5, -0.25) << QRectF(0.25, 0.25, 0.5, 0.25);
        QTest::newRow("outside") << QRectF(1.5, 0.25, 0.5, 0.5) << whole;
        QTest::newRow("touches the edge only") << QRectF(1, 0, 0.5, 1) << whole;
        QTest::newRow("zero width") << QRectF(0.25, 0.25, 0, 0.5) << whole;
        QTest::newRow("default QRectF") << QRectF() << whole;
        QTest::newRow("NaN") << QRectF(nan, 0, 0.5, 0.5) << whole;
        QTest::newRow("infinite size") << QRectF(0.25, 0.25, infinity, 0.5) << whole;
    }

    // An invalid or out-of-range region is clamped to the frame as the
    // header says, and the getter shows the region in force.
    void regionOfInterestClamping()
    {
        QFETCH(QRectF, region);
        QFETCH(QRectF, clamped);
        VideoScanner scanner;
        QCOMPARE(scanner.regionOfInterest(), QRectF(0, 0, 1, 1));
        QSignalSpy changed(&scanner, &VideoScanner::regionOfInterestChanged);
        scanner.setRegionOfInterest(region);
        QCOMPARE(scanner.regionOfInterest(), clamped);
        QCOMPARE(changed.size(), clamped == QRectF(0, 0, 1, 1) ? 0 : 1);
        scanner.setRegionOfInterest(region);
        QCOMPARE(changed.size(), clamped == QRectF(0, 0, 1, 1) ? 0 : 1);
        scanner.resetRegionOfInterest();
        QCOMPARE(scanner.regionOfInterest(), QRectF(0, 0, 1, 1));
        QVERIFY(scanner.setProperty("regionOfInterest", region));
        QCOMPARE(scanner.property("regionOfInterest").toRectF(), clamped);

        // Whatever was asked, frames are read: a symbol in the clamped
        // region is found, none is found outside it.
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        const QImage picture = twoQuartersPicture();
        QVERIFY(deliver(sink, ZebrikTest::makeFrame(picture, F::Format_NV12), scanner));
        const QRect pixels = Zebrik::pixelRegion(clamped, picture.size());
        QCOMPARE(scanner.result().text(), expectedInRegion(picture, pixels, false).text);
    }

    // The pixels read for a region: every pixel it touches, at least one.
    void pixelRegion_data()
    {
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("whole") << QRectF(0, 0, 1, 1) << QSize(640, 480) << QRect(0, 0, 640, 480);
        QTest::newRow("quarter") << QRectF(0.25, 0.25, 0.5, 0.5) << QSize(1920, 1080) << QRect(480, 270, 960, 540);
        QTest::newRow("partial pixels") << QRectF(0.001, 0.001, 0.5, 0.5) << QSize(640, 480) << QRect(0, 0, 321, 241);
        QTest::newRow("thinner than a pixel")
            << QRectF(0.5, 0.5, 1e-9, 1e-9) << QSize(640, 480) << QRect(320, 240, 1, 1);
        QTest::newRow("sliver at the far edge")
            << QRectF(1 - 1e-12, 1 - 1e-12, 1e-12, 1e-12) << QSize(640, 480) << QRect(639, 479, 1, 1);
        QTest::newRow("one pixel frame") << QRectF(0.2, 0.2, 0.1, 0.1) << QSize(1, 1) << QRect(0, 0, 1, 1);
        QTest::newRow("empty frame") << QRectF(0, 0, 1, 1) << QSize(0, 480) << QRect();
        QTest::newRow("unclamped input") << QRectF(-1, 0.5, 3, 2) << QSize(640, 480) << QRect(0, 240, 640, 240);
    }

    void pixelRegion()
    {
        QFETCH(QRectF, region);
        QFETCH(QSize, frameSize);
        QFETCH(QRect, pixels);
        QCOMPARE(Zebrik::pixelRegion(region, frameSize), pixels);
    }

    // A sink destroyed while set is forgotten as setVideoSink(nullptr) would.
    void sinkDestroyedWhileSet()
    {
        VideoScanner scanner;
        auto *sink = new QVideoSink;
        scanner.setVideoSink(sink);
        QSignalSpy sinkChanged(&scanner, &VideoScanner::videoSinkChanged);
        delete sink;
        QCOMPARE(scanner.videoSink(), nullptr);
        QCOMPARE(sinkChanged.size(), 1);

        QVideoSink replacement;
        scanner.setVideoSink(&replacement);
        QCOMPARE(sinkChanged.size(), 2);
        QVERIFY(deliver(replacement, symbolFrame(QStringLiteral("replacement")), scanner));
        QCOMPARE(scanner.result().text(), QStringLiteral("replacement"));
    }

    // A sink living on, and destroyed on, another thread: the scanner reads
    // its frames, forgets it as soon as it is destroyed (before the owner
    // thread runs its event loop), and neither touches the freed sink when
    // another is set, nor announces the change twice.
    void sinkDestroyedOnAnotherThread()
    {
        VideoScanner scanner;
        QThread sinkThread;
        sinkThread.setObjectName(QStringLiteral("sink thread"));
        sinkThread.start();
        auto *sink = new QVideoSink;
        sink->moveToThread(&sinkThread);
        scanner.setVideoSink(sink);
        QSignalSpy sinkChanged(&scanner, &VideoScanner::videoSinkChanged);

        const QVideoFrame frame = symbolFrame(QStringLiteral("from another thread"));
        QMetaObject::invokeMethod(
            sink, [sink, frame] { sink->setVideoFrame(frame); }, Qt::BlockingQueuedConnection);
        QTRY_COMPARE(scanner.result().text(), QStringLiteral("from another thread"));

        QMetaObject::invokeMethod(
            sink, [sink] { delete sink; }, Qt::BlockingQueuedConnection);
        QCOMPARE(scanner.videoSink(), nullptr);
        QCOMPARE(sinkChanged.size(), 0); // announced on this thread's event loop
        QCoreApplication::sendPostedEvents(&scanner);
        QCOMPARE(sinkChanged.size(), 1);

        // Destroyed, then replaced before this thread's event loop ran: the
        // replacement is announced once, the destruction not at all.
        auto *second = new QVideoSink;
        second->moveToThread(&sinkThread);
        scanner.setVideoSink(second);
        QMetaObject::invokeMethod(
            second, [second] { delete second; }, Qt::BlockingQueuedConnection);
        QCOMPARE(scanner.videoSink(), nullptr);
        QVideoSink replacement;
        scanner.setVideoSink(&replacement);
        QCOMPARE(sinkChanged.size(), 3);
        QCoreApplication::sendPostedEvents(&scanner);
        QCOMPARE(sinkChanged.size(), 3);
        QCOMPARE(scanner.videoSink(), &replacement);
        QVERIFY(deliver(replacement, symbolFrame(QStringLiteral("replacement")), scanner));
        QCOMPARE(scanner.result().text(), QStringLiteral("replacement"));

        sinkThread.quit();
        QVERIFY(sinkThread.wait(20000));
    }

    // Scanners and their sinks destroyed at the same time on two threads
    // (the sanitizer builds check the memory and the locking). The sinks are
    // destroyed on a plain thread, outside any Qt event delivery, so that
    // ThreadSanitizer sees every step (scripts/tsan.sh).
    void scannerAndSinkDestroyedTogether()
    {
        for (int i = 0; i < 100; ++i) {
            auto *scanner = new VideoScanner;
            auto *sink = new QVideoSink;
            scanner->setVideoSink(sink);
            sink->moveToThread(nullptr); // no thread of its own: any thread may destroy it
            std::thread destroyer([sink] { delete sink; });
            if (i % 2)
                QThread::usleep(50);
            QVideoSink *seen = scanner->videoSink();
            QVERIFY(seen == sink || seen == nullptr);
            delete scanner;
            destroyer.join();
        }
        QCoreApplication::processEvents();
    }

    // A slot on resultChanged that deletes the scanner's parent ends the
    // result handling: no resultContentChanged, no use of freed memory (the
    // sanitizer build checks).
    void deletedByResultChangedSlot()
    {
        auto *parent = new QObject;
        auto *scanner = new VideoScanner(parent);
        QVideoSink sink;
        scanner->setVideoSink(&sink);
        QPointer<VideoScanner> watched(scanner);
        int contentChanged = 0;
        connect(scanner, &VideoScanner::resultContentChanged, this, [&contentChanged] { ++contentChanged; });
        connect(scanner, &VideoScanner::resultChanged, this, [&parent] {
            delete parent;
            parent = nullptr;
        });
        sink.setVideoFrame(symbolFrame(QStringLiteral("deleted in a slot")));
        QVERIFY(QTest::qWaitFor([&watched] { return watched.isNull(); }, 20000));
        QCOMPARE(parent, nullptr);
        QCOMPARE(contentChanged, 0);
        sink.setVideoFrame(symbolFrame(QStringLiteral("after")));
        QTest::qWait(20);
    }

    // The destructor waits for the frame being decoded; its result, queued
    // for the destroyed scanner, is discarded.
    void destroyedDuringLargeDecode()
    {
        QImage noise(2560, 1920, QImage::Format_Grayscale8);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            random.fillRange(reinterpret_cast<quint32 *>(noise.scanLine(y)), noise.width() / 4);
        const QVideoFrame frame = ZebrikTest::makeFrame(noise, F::Format_Y8);

        auto *scanner = new VideoScanner;
        QVideoSink sink;
        scanner->setVideoSink(&sink);
        int emitted = 0;
        connect(scanner, &VideoScanner::resultChanged, this, [&emitted] { ++emitted; });
        sink.setVideoFrame(frame);
        QVERIFY(hasFrameInFlight(*scanner));
        QThread::msleep(50); // let the worker start reading
        delete scanner;
        QVERIFY(!frame.isMapped()); // the read was finished, not cut off
        QTest::qWait(50);
        QCOMPARE(emitted, 0);
    }
};

QTEST_MAIN(tst_VideoScanner)
#include "tst_videoscanner.moc"
