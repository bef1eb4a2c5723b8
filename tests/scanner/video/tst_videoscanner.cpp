// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// VideoScanner fed through a real QVideoSink.
#include "videoframes.h"

#include <video/videoscanner_p.h>
#include <video/videoscannerworker_p.h>

#include <QtCore/QMetaProperty>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtMultimedia/QVideoSink>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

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

} // namespace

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

private Q_SLOTS:
    void initialState()
    {
        VideoScanner scanner;
        QCOMPARE(scanner.result(), ScanResult());
        QCOMPARE(scanner.formats(), Format::BarcodeFormats());
        QCOMPARE(scanner.videoSink(), nullptr);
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
        QCOMPARE(meta.propertyCount() - first, 3);
        QCOMPARE(meta.property(first).name(), "result");
        QCOMPARE(meta.property(first + 1).name(), "formats");
        QCOMPARE(meta.property(first + 2).name(), "videoSink");
        QCOMPARE(meta.property(first + 2).typeName(), "QVideoSink*");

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

    // One frame in flight: frames arriving meanwhile are dropped, not
    // queued; the next frame after the result is taken. Invalid frames are
    // not taken.
    void framesDuringDecodeAreDropped()
    {
        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        QSignalSpy changed(&scanner, &VideoScanner::resultChanged);

        sink.setVideoFrame(QVideoFrame());
        QVERIFY(!hasFrameInFlight(scanner));

        sink.setVideoFrame(symbolFrame(QStringLiteral("first")));
        QVERIFY(hasFrameInFlight(scanner));
        // The result can only arrive through this thread's event loop, so
        // these are sure to come while the first frame is in flight.
        sink.setVideoFrame(symbolFrame(QStringLiteral("second")));
        sink.setVideoFrame(symbolFrame(QStringLiteral("third")));
        QTRY_VERIFY(!hasFrameInFlight(scanner));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(scanner.result().text(), QStringLiteral("first"));

        QVERIFY(deliver(sink, symbolFrame(QStringLiteral("fourth")), scanner));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(scanner.result().text(), QStringLiteral("fourth"));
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
