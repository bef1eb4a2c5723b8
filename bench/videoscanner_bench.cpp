// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// VideoScanner against the ZXing reader alone.
//
// BM_OwnerThreadPerFrame: what the owner thread spends on one accepted frame,
// from the sink's videoFrameChanged to the queued request. Frames in
// ordinary memory are not copied, so 640 × 480 and 1920 × 1080 cost the same.
//
// BM_Flood: 1920 × 1080 NV12 frames at 60 frames per second for 10 s; the
// results per second against ZXing::ReadBarcode alone on the same frames on
// one thread (BM_ReadBarcodeAlone), and the resident memory at the end of the
// first and the last second. Of the frames arriving during a decode only the
// latest is kept and read as soon as the decode ends, so the rate is bounded
// by the frame rate when a decode is faster than a frame, and by the reader's
// own rate when it is slower.
//
// BM_EmptyFrameRead: one 1920 × 1080 NV12 frame with nothing readable (blank
// and cluttered), read as the scanner reads each frame (VideoScanner::
// scanFrame(), on the calling thread) with the thorough read off and on,
// against ZXing::ReadBarcode alone on its luminance.
#include "emptyscene.h"

#include <video/videoscanner_p.h>

#include <zxingcompat.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

using namespace Zebrik;

namespace {

// An NV12 frame of @p size: a QR Code of @p text at @p topLeft on white,
// grey chroma.
QVideoFrame qrFrame(QSize size, const std::string &text, QPoint topLeft, int moduleSize = 6)
{
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    std::memset(frame.bits(0), 235, size_t(frame.mappedBytes(0)));
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0);
    const ZXing::BitMatrix modules = writer.encode(text, 0, 0);
    for (int y = 0; y < modules.height() * moduleSize; ++y) {
        uchar *row = frame.bits(0) + qsizetype(topLeft.y() + y) * frame.bytesPerLine(0) + topLeft.x();
        for (int x = 0; x < modules.width() * moduleSize; ++x)
            row[x] = modules.get(x / moduleSize, y / moduleSize) ? 16 : 235;
    }
    frame.unmap();
    return frame;
}

// An NV12 frame of @p size with random luminance: no symbol, the reader's
// slowest case.
QVideoFrame noiseFrame(QSize size, quint32 seed)
{
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32 *>(frame.bits(0)), frame.mappedBytes(0) / 4);
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}

enum FloodContent { WithSymbol, WithoutSymbol };

// Four 1920 × 1080 frames, cycled.
std::vector<QVideoFrame> floodFrames(FloodContent content)
{
    std::vector<QVideoFrame> frames;
    for (int i = 0; i < 4; ++i) {
        if (content == WithoutSymbol)
            frames.push_back(noiseFrame({1920, 1080}, quint32(i)));
        else
            frames.push_back(qrFrame({1920, 1080}, "flood frame " + std::to_string(i), {300 + 200 * i, 200 + 100 * i}));
    }
    return frames;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void waitUntilIdle(const VideoScanner &scanner)
{
    while (hasFrameInFlight(scanner))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void BM_OwnerThreadPerFrame(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    // Two frames, since a sink does not announce the frame it already has.
    const QVideoFrame frames[] = {qrFrame(size, "owner 0", {40, 40}), qrFrame(size, "owner 1", {60, 60})};
    QVideoSink sink;
    // Direct connections run in the order they were made: the scanner's
    // handler runs between these two. The owner thread's CPU time, since the
    // worker that wakes up may take the core away in between.
    double signalled = 0, queued = 0;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&signalled] { signalled = threadSeconds(); });
    VideoScanner scanner;
    scanner.setVideoSink(&sink);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&queued] { queued = threadSeconds(); });
    size_t next = 0;
    for (auto _ : state) {
        sink.setVideoFrame(frames[next++ % 2]);
        state.SetIterationTime(queued - signalled);
        if (!hasFrameInFlight(scanner)) {
            state.SkipWithError("frame not taken");
            break;
        }
        waitUntilIdle(scanner);
    }
}
BENCHMARK(BM_OwnerThreadPerFrame)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kNanosecond);

void BM_ReadBarcodeAlone(benchmark::State &state)
{
    std::vector<QVideoFrame> frames = floodFrames(FloodContent(state.range(0)));
    for (QVideoFrame &frame : frames)
        frame.map(QVideoFrame::ReadOnly);
    ZXing::ReaderOptions options;
    options.setFormats(ZXingCompat::AnyFormat);
    size_t next = 0;
    for (auto _ : state) {
        const QVideoFrame &frame = frames[next++ % frames.size()];
        const ZXing::ImageView view(frame.bits(0), frame.width(), frame.height(), ZXingCompat::ImageFormat::Lum,
                                    frame.bytesPerLine(0));
        benchmark::DoNotOptimize(ZXing::ReadBarcode(view, options));
    }
    state.SetItemsProcessed(state.iterations());
    for (QVideoFrame &frame : frames)
        frame.unmap();
}
// Wall-clock rates, as for the flood.
BENCHMARK(BM_ReadBarcodeAlone)
    ->ArgName("noise")
    ->Arg(WithSymbol)
    ->Arg(WithoutSymbol)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

void BM_Flood(benchmark::State &state)
{
    constexpr int seconds = 10;
    const std::vector<QVideoFrame> frames = floodFrames(FloodContent(state.range(0)));
    for (auto _ : state) {
        VideoScanner scanner;
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        int offered = 0, taken = 0, found = 0;
        QObject::connect(&scanner, &VideoScanner::resultChanged, &scanner,
                         [&found](const ScanResult &result) { found += result.hasContent(); });
        std::vector<double> resident;
        QElapsedTimer clock;
        QTimer frameTimer;
        frameTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frameTimer, &QTimer::timeout, &sink, [&] {
            // At 60 fps from the start, whatever the timer's jitter.
            const qint64 due = clock.nsecsElapsed() * 60 / 1000000000;
            while (offered <= due) {
                const bool wasBusy = hasFrameInFlight(scanner);
                sink.setVideoFrame(frames[size_t(offered++) % frames.size()]);
                taken += !wasBusy && hasFrameInFlight(scanner);
            }
            // Resident memory at the end of each second.
            if (clock.elapsed() >= qint64(resident.size() + 1) * 1000)
                resident.push_back(residentMegabytes());
            if (clock.elapsed() >= seconds * 1000)
                QCoreApplication::exit();
        });
        clock.start();
        frameTimer.start(2);
        QCoreApplication::exec();
        frameTimer.stop();
        waitUntilIdle(scanner);

        state.counters["offered_per_s"] = double(offered) / seconds;
        state.counters["results_per_s"] = double(taken) / seconds;
        state.counters["found_changes"] = found;
        state.counters["rss_first_s_MB"] = resident.front();
        state.counters["rss_last_s_MB"] = resident.back();
    }
}
BENCHMARK(BM_Flood)
    ->ArgName("noise")
    ->Arg(WithSymbol)
    ->Arg(WithoutSymbol)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// An NV12 frame whose luminance is @p scene's grey, grey chroma.
QVideoFrame sceneFrame(ZebrikBench::Scene scene)
{
    const QImage grey = ZebrikBench::emptyScene(scene, QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(grey.size(), QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), grey.constScanLine(y), size_t(grey.width()));
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}

enum EmptyRead { ReaderAlone, PlainRead, ThoroughRead };

void BM_EmptyFrameRead(benchmark::State &state)
{
    const ZebrikBench::Scene scene = ZebrikBench::Scene(state.range(0));
    const QVideoFrame frame = sceneFrame(scene);
    const EmptyRead read = EmptyRead(state.range(1));
    VideoScanner scanner;
    scanner.setThorough(read == ThoroughRead);
    // The same luminance for the reader alone.
    const QImage grey = ZebrikBench::emptyScene(scene, QImage::Format_Grayscale8);
    ZXing::ReaderOptions options;
    options.setFormats(ZXingCompat::AnyFormat);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXingCompat::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    bool found = false;
    for (auto _ : state) {
        if (read == ReaderAlone)
            found = ZXing::ReadBarcode(view, options).isValid() || found;
        else
            found = scanner.scanFrame(frame).hasContent() || found;
    }
    if (found)
        state.SkipWithError("something was read in a frame with nothing readable");
}
BENCHMARK(BM_EmptyFrameRead)
    ->ArgNames({"cluttered", "read"})
    ->ArgsProduct({{int(ZebrikBench::Scene::Blank), int(ZebrikBench::Scene::Cluttered)},
                   {ReaderAlone, PlainRead, ThoroughRead}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
