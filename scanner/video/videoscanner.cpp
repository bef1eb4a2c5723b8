// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoscanner_p.h"

#include "framereader_p.h"
#include "videoscannerframe_p.h"
#include "videoscannerthread_p.h"
#include "videoscannerworker_p.h"

#include <QtCore/QPointer>
#include <QtMultimedia/QVideoSink>

#include <memory>
#include <mutex>
#include <utility>

namespace Zebrik {

namespace {

// The sink in use, shared between the scanner and the handler of the sink's
// destroyed() signal. That handler runs on whichever thread destroys the
// sink, at once (a queued handler would leave the pointer dangling until the
// owner thread's event loop ran it), and it may outlive the scanner: hence
// a state of its own, kept alive by both, and a mutex (a std::mutex, whose
// locking ThreadSanitizer sees; it sees nothing of QMutex's futex path).
struct SinkState
{
    std::mutex mutex;
    QVideoSink *sink = nullptr;      // not owned
    VideoScanner *scanner = nullptr; // nullptr once the scanner is being destroyed
    quint64 generation = 0;          // counts the sinks set by setVideoSink()
};

// Forgets a set sink as its destruction reaches QObject's destructor, on any
// thread, and announces it on the scanner's thread.
void forgetDestroyedSink(const std::shared_ptr<SinkState> &state, QObject *destroyedSink)
{
    std::unique_lock lock(state->mutex);
    if (state->sink != destroyedSink || !state->scanner)
        return;
    state->sink = nullptr;
    VideoScanner *const scanner = state->scanner;
    if (scanner->thread() == QThread::currentThread()) {
        lock.unlock();
        Q_EMIT scanner->videoSinkChanged();
        return;
    }
    // Posted while the scanner cannot be destroyed (its destructor takes the
    // mutex first); a scanner destroyed before the event runs discards it.
    const quint64 generation = state->generation;
    QMetaObject::invokeMethod(
        scanner,
        [scanner, state, generation] {
            {
                std::unique_lock lock(state->mutex);
                if (state->generation != generation)
                    return; // another sink was set since, and announced
            }
            Q_EMIT scanner->videoSinkChanged();
        },
        Qt::QueuedConnection);
}

} // namespace

class VideoScannerPrivate
{
public:
    explicit VideoScannerPrivate(VideoScanner *scanner)
        : q(scanner)
    {
    }
    static const VideoScannerPrivate *get(const VideoScanner &scanner) { return scanner.d.get(); }

    void newFrame(const QVideoFrame &frame);
    // @p frame with the settings in force, ready for the reader; a frame in
    // graphics memory copied into @p buffer.
    VideoScannerFrame scannerFrame(const QVideoFrame &frame, QByteArray &buffer) const;
    void newResult(const ScanResult &scanResult);
    void watchSink(QVideoSink *sink);

    VideoScanner *const q;
    const std::shared_ptr<SinkState> sinkState = std::make_shared<SinkState>();
    QMetaObject::Connection frameConnection;
    QMetaObject::Connection destroyedConnection;
    VideoScannerThread thread;
    VideoScannerWorker worker;  // lives on thread
    QByteArray frameDataBuffer; // written only while no frame is in flight
    QVideoFrame pendingFrame;   // the latest frame that arrived during a decode
    ScanResult result;
    QVariant previousContent;
    Format::BarcodeFormats formats;
    QRectF regionOfInterest{0.0, 0.0, 1.0, 1.0};
    bool tryInverted = false;
    bool thorough = false;
    bool busy = false;
};

void VideoScannerPrivate::newFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    if (busy) {
        // Kept, not dropped: a symbol that comes into view during a decode
        // is read as soon as the decode ends, not one frame interval later.
        pendingFrame = frame;
        return;
    }
    busy = true;
    Q_EMIT worker.scanFrameRequest(scannerFrame(frame, frameDataBuffer));
}

VideoScannerFrame VideoScannerPrivate::scannerFrame(const QVideoFrame &frame, QByteArray &buffer) const
{
    const bool verticallyFlipped = frame.surfaceFormat().scanLineDirection() == QVideoFrameFormat::BottomToTop;
    VideoScannerFrame scannerFrame(frame, verticallyFlipped, formats);
    scannerFrame.setTryInverted(tryInverted);
    scannerFrame.setThorough(thorough);
    scannerFrame.setRegionOfInterest(regionOfInterest);
    if (scannerFrame.copyRequired())
        scannerFrame.prepareTextureFrame(buffer);
    return scannerFrame;
}

void VideoScannerPrivate::newResult(const ScanResult &scanResult)
{
    busy = false;
    if (pendingFrame.isValid()) // before the signals, whose slots may take a while
        newFrame(std::exchange(pendingFrame, QVideoFrame()));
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

void VideoScannerPrivate::watchSink(QVideoSink *sink)
{
    frameConnection = QObject::connect(sink, &QVideoSink::videoFrameChanged, q,
                                       [this](const QVideoFrame &frame) { newFrame(frame); });
    // Direct, on the destroying thread; the sink as context, so the handler
    // needs nothing of the scanner but the shared state.
    destroyedConnection = QObject::connect(
        sink, &QObject::destroyed, sink,
        [state = sinkState](QObject *destroyedSink) { forgetDestroyedSink(state, destroyedSink); },
        Qt::DirectConnection);
}

VideoScanner::VideoScanner(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<VideoScannerPrivate>(this))
{
    d->sinkState->scanner = this;
    d->worker.moveToThread(&d->thread);
    static const int typeIds[] = {qRegisterMetaType<ScanResult>(), qRegisterMetaType<QVideoSink *>()};
    Q_UNUSED(typeIds)
    connect(
        &d->worker, &VideoScannerWorker::result, this,
        [this](const ScanResult &scanResult) { d->newResult(scanResult); }, Qt::QueuedConnection);
    d->thread.setObjectName(QStringLiteral("Zebrik Barcode Scanner Worker"));
    d->thread.start(QThread::InheritPriority);
}

VideoScanner::~VideoScanner()
{
    {
        // From here on, a sink destroyed on another thread leaves the scanner alone.
        std::lock_guard lock(d->sinkState->mutex);
        d->sinkState->scanner = nullptr;
        d->sinkState->sink = nullptr;
    }
    QObject::disconnect(d->destroyedConnection);
    QObject::disconnect(d->frameConnection);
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
    std::lock_guard lock(d->sinkState->mutex);
    return d->sinkState->sink;
}

void VideoScanner::setVideoSink(QVideoSink *sink)
{
    {
        std::lock_guard lock(d->sinkState->mutex);
        if (sink == d->sinkState->sink)
            return;
        d->sinkState->sink = sink;
        ++d->sinkState->generation;
    }
    // By handle: safe while the previous sink is being destroyed elsewhere.
    QObject::disconnect(d->frameConnection);
    QObject::disconnect(d->destroyedConnection);
    d->pendingFrame = QVideoFrame(); // the previous sink's
    if (sink)
        d->watchSink(sink);
    Q_EMIT videoSinkChanged();
}

bool VideoScanner::tryInverted() const
{
    return d->tryInverted;
}

void VideoScanner::setTryInverted(bool tryInverted)
{
    if (tryInverted == d->tryInverted)
        return;
    d->tryInverted = tryInverted;
    Q_EMIT tryInvertedChanged();
}

ScanResult VideoScanner::scanFrame(const QVideoFrame &frame) const
{
    if (!frame.isValid())
        return {};
    QByteArray buffer; // a copy of a frame in graphics memory, for this read alone
    VideoScannerFrame taken = d->scannerFrame(frame, buffer);
    return Zebrik::scanFrame(taken);
}

bool VideoScanner::isThorough() const
{
    return d->thorough;
}

void VideoScanner::setThorough(bool thorough)
{
    if (thorough == d->thorough)
        return;
    d->thorough = thorough;
    Q_EMIT thoroughChanged();
}

QRectF VideoScanner::regionOfInterest() const
{
    return d->regionOfInterest;
}

void VideoScanner::setRegionOfInterest(const QRectF &region)
{
    const QRectF clamped = clampedRegion(region);
    if (clamped == d->regionOfInterest)
        return;
    d->regionOfInterest = clamped;
    Q_EMIT regionOfInterestChanged();
}

void VideoScanner::resetRegionOfInterest()
{
    setRegionOfInterest(QRectF(0.0, 0.0, 1.0, 1.0));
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
