// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoscanner_p.h"

#include "videoscannerframe_p.h"
#include "videoscannerthread_p.h"
#include "videoscannerworker_p.h"

#include <QtCore/QPointer>
#include <QtMultimedia/QVideoSink>

namespace Zebrik {

class VideoScannerPrivate
{
public:
    explicit VideoScannerPrivate(VideoScanner *scanner) : q(scanner) { }
    static const VideoScannerPrivate *get(const VideoScanner &scanner) { return scanner.d.get(); }

    void newFrame(const QVideoFrame &frame, bool verticallyFlipped);
    void newResult(const ScanResult &scanResult);
    void watchSink();

    VideoScanner *const q;
    QVideoSink *sink = nullptr; // not owned
    VideoScannerThread thread;
    VideoScannerWorker worker; // lives on thread
    QByteArray frameDataBuffer; // written only while no frame is in flight
    ScanResult result;
    QVariant previousContent;
    Format::BarcodeFormats formats;
    bool busy = false;
};

void VideoScannerPrivate::newFrame(const QVideoFrame &frame, bool verticallyFlipped)
{
    if (busy || !frame.isValid())
        return;
    busy = true;
    VideoScannerFrame scannerFrame(frame, verticallyFlipped, formats);
    if (scannerFrame.copyRequired())
        scannerFrame.prepareTextureFrame(frameDataBuffer);
    Q_EMIT worker.scanFrameRequest(scannerFrame);
}

void VideoScannerPrivate::newResult(const ScanResult &scanResult)
{
    busy = false;
    if (scanResult == result)
        return;
    result = scanResult;
    // A slot may delete the scanner (or its parent): touch nothing of it then.
    const QPointer<VideoScanner> alive(q);
    Q_EMIT q->resultChanged(result);
    if (!alive || result.content() == previousContent)
        return;
    previousContent = result.content();
    Q_EMIT q->resultContentChanged(result);
}

void VideoScannerPrivate::watchSink()
{
    QObject::connect(sink, &QVideoSink::videoFrameChanged, q, [this](const QVideoFrame &frame) {
        newFrame(frame, frame.surfaceFormat().scanLineDirection() == QVideoFrameFormat::BottomToTop);
    });
    // A sink destroyed while set is forgotten rather than left dangling.
    QObject::connect(sink, &QObject::destroyed, q, [this](QObject *destroyedSink) {
        if (destroyedSink != sink)
            return;
        sink = nullptr;
        Q_EMIT q->videoSinkChanged();
    });
}

VideoScanner::VideoScanner(QObject *parent)
    : QObject(parent), d(std::make_unique<VideoScannerPrivate>(this))
{
    d->worker.moveToThread(&d->thread);
    static const int typeIds[] = {qRegisterMetaType<ScanResult>(), qRegisterMetaType<QVideoSink *>()};
    Q_UNUSED(typeIds)
    connect(&d->worker, &VideoScannerWorker::result, this,
            [this](const ScanResult &scanResult) { d->newResult(scanResult); }, Qt::QueuedConnection);
    d->thread.setObjectName(QStringLiteral("Zebrik Barcode Scanner Worker"));
    d->thread.start(QThread::InheritPriority);
}

VideoScanner::~VideoScanner()
{
    d->thread.quit();
    d->thread.wait(QDeadlineTimer(QDeadlineTimer::Forever));
}

ScanResult VideoScanner::result() const
{
    return d->result;
}

Format::BarcodeFormats VideoScanner::formats() const
{
    return d->formats;
}

void VideoScanner::setFormats(Format::BarcodeFormats formats)
{
    if (formats == d->formats)
        return;
    d->formats = formats;
    Q_EMIT formatsChanged();
}

QVideoSink *VideoScanner::videoSink() const
{
    return d->sink;
}

void VideoScanner::setVideoSink(QVideoSink *sink)
{
    if (sink == d->sink)
        return;
    if (d->sink)
        disconnect(d->sink, nullptr, this, nullptr);
    d->sink = sink;
    if (d->sink)
        d->watchSink();
    Q_EMIT videoSinkChanged();
}

bool hasFrameInFlight(const VideoScanner &scanner)
{
    return VideoScannerPrivate::get(scanner)->busy;
}

const QThread *scannerThread(const VideoScanner &scanner)
{
    return &VideoScannerPrivate::get(scanner)->thread;
}

} // namespace Zebrik
