// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// How long a QR Code that comes into view waits to be read.
//
// BM_FirstRead plays 1920 × 1080 NV12 frames at 60 frames per second through
// a QVideoSink into a VideoScanner: a run of frames with nothing readable
// (noise, the reader's slowest case), of a length that changes from one
// iteration to the next so that the symbol appears at every point of a
// decode, then the same noise with a QR Code in the middle. Each iteration's
// time is the time from handing the sink the first frame that shows the code
// to resultContentChanged on the owner thread; the whole frame (the
// defaults) and a region of interest of a quarter of the frame, centred.
//
// BM_DecodeOnce is the reference beside it, in the same run: one frame read
// on this thread by the scanner's frame reader, empty or with the code, over
// the same region, without and with the inverted pass. The latency bound the scanner aims at is two empty-frame
// decodes plus one decode of the code; reported as bound_ms.
#include <video/framereader_p.h>

#include <Zebrik/videoscanner.h>

#include <zxingcompat.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace Zebrik;

namespace {

constexpr QSize frameSize(1920, 1080);
constexpr int framesPerSecond = 60;

enum Region { WholeFrame, CentreQuarter };

QRectF regionOf(Region region)
{
    // A quarter of the area: half the width and half the height.
    return region == WholeFrame ? QRectF(0, 0, 1, 1) : QRectF(0.25, 0.25, 0.5, 0.5);
}

// An NV12 frame of random luminance, with a QR Code of 6-pixel modules and
// a quiet zone of four modules in its centre when @p text is not empty.
QVideoFrame frame(quint32 seed, const std::string &text = {})
{
    QVideoFrame frame(QVideoFrameFormat(frameSize, QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32 *>(frame.bits(0)), frame.mappedBytes(0) / 4);
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    if (!text.empty()) {
        constexpr int moduleSize = 6;
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setMargin(4);
        const ZXing::BitMatrix modules = writer.encode(text, 0, 0);
        const int side = modules.width() * moduleSize;
        const QPoint topLeft((frameSize.width() - side) / 2, (frameSize.height() - side) / 2);
        for (int y = 0; y < side; ++y) {
            uchar *row = frame.bits(0) + qsizetype(topLeft.y() + y) * frame.bytesPerLine(0) + topLeft.x();
            for (int x = 0; x < side; ++x)
                row[x] = modules.get(x / moduleSize, y / moduleSize) ? 16 : 235;
        }
    }
    frame.unmap();
    return frame;
}

struct Frames
{
    std::vector<QVideoFrame> empty; // cycled
    std::vector<QVideoFrame> withCode;
};

const Frames &frames()
{
    static const Frames all = [] {
        Frames made;
        for (quint32 i = 0; i < 4; ++i) {
            made.empty.push_back(frame(i));
            made.withCode.push_back(frame(100 + i, "https://example.org/first-read"));
        }
        return made;
    }();
    return all;
}

// The mean time of one read of @p frame over @p region by the frame reader.
double decodeMilliseconds(const QVideoFrame &videoFrame, Region region, int reads, bool *found = nullptr,
                          bool tryInverted = false)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < reads; ++i) {
        VideoScannerFrame scannerFrame(videoFrame, false, {});
        scannerFrame.setRegionOfInterest(regionOf(region));
        scannerFrame.setTryInverted(tryInverted);
        const bool valid = readFrame(scannerFrame).isValid();
        if (found)
            *found = valid;
    }
    return double(clock.nsecsElapsed()) / 1e6 / reads;
}

void BM_DecodeOnce(benchmark::State &state)
{
    const Region region = Region(state.range(0));
    const bool withCode = state.range(1) != 0;
    const bool tryInverted = state.range(2) != 0;
    const QVideoFrame &videoFrame = withCode ? frames().withCode.front() : frames().empty.front();
    for (auto _ : state) {
        bool found = false;
        state.SetIterationTime(decodeMilliseconds(videoFrame, region, 1, &found, tryInverted) / 1e3);
        if (found != withCode) {
            state.SkipWithError(withCode ? "code not read" : "something read in noise");
            break;
        }
    }
}
// The inverted pass costs only where nothing is found.
BENCHMARK(BM_DecodeOnce)
    ->ArgNames({"quarter", "code", "inverted"})
    ->ArgsProduct({{WholeFrame, CentreQuarter}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_FirstRead(benchmark::State &state)
{
    const Region region = Region(state.range(0));
    const Frames &all = frames();
    const double emptyMs = decodeMilliseconds(all.empty.front(), region, 5);
    const double codeMs = decodeMilliseconds(all.withCode.front(), region, 5);
    QRandomGenerator random(42);
    std::vector<double> latencies;

    for (auto _ : state) {
        VideoScanner scanner;
        scanner.setRegionOfInterest(regionOf(region));
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        // Between 0.5 s and 1 s of noise: the code appears at any point of
        // the decode in progress.
        const int emptyFrames = framesPerSecond / 2 + int(random.bounded(framesPerSecond / 2));
        int offered = 0;
        qint64 appearedNs = -1, readNs = -1;
        QElapsedTimer clock;
        QObject::connect(&scanner, &VideoScanner::resultContentChanged, &scanner, [&](const ScanResult &result) {
            if (result.hasContent() && appearedNs >= 0 && readNs < 0) {
                readNs = clock.nsecsElapsed();
                QCoreApplication::exit();
            }
        });
        QTimer frameTimer;
        frameTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frameTimer, &QTimer::timeout, &sink, [&] {
            // Every frame due at 60 fps from the start, whatever the timer's jitter.
            const qint64 due = clock.nsecsElapsed() * framesPerSecond / 1000000000;
            while (offered <= due) {
                const bool showsCode = offered >= emptyFrames;
                if (showsCode && appearedNs < 0)
                    appearedNs = clock.nsecsElapsed();
                const auto &cycle = showsCode ? all.withCode : all.empty;
                sink.setVideoFrame(cycle[size_t(offered++) % cycle.size()]);
            }
            if (clock.elapsed() > 10000) // never read: give up, reported below
                QCoreApplication::exit();
        });
        clock.start();
        frameTimer.start(1);
        QCoreApplication::exec();
        frameTimer.stop();
        if (readNs < 0) {
            state.SkipWithError("the code was never read");
            break;
        }
        const double latency = double(readNs - appearedNs) / 1e9;
        latencies.push_back(latency * 1e3);
        state.SetIterationTime(latency);
    }

    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["empty_decode_ms"] = emptyMs;
    state.counters["code_decode_ms"] = codeMs;
    state.counters["bound_ms"] = 2 * emptyMs + codeMs;
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_FirstRead)
    ->ArgName("quarter")
    ->Arg(WholeFrame)
    ->Arg(CentreQuarter)
    ->UseManualTime()
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond);

} // namespace
