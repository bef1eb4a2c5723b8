// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// What the still scanner's further reads cost where they cost most: a
// picture with nothing readable, blank or cluttered, 1920 × 1080 and the
// largest whose doubled copy is read. Side by
// side: ZXing::ReadBarcode on the same pixels, the scanner's plain read,
// each strategy alone (its copy of the picture and its read), and
// ImageScanner::scan, which reads plainly and then tries every strategy.
#include "emptyscene.h"

#include <Zebrik/imagescanner.h>
#include <still/imagescanner_p.h>
#include <still/thoroughread_p.h>

#include <zxingcompat.h>

#include <benchmark/benchmark.h>

using namespace Zebrik;
using ZebrikBench::Scene;

namespace {

// The picture is built, and read once as a check, before the loop, where the timer starts, so
// neither counts in the result. Both image and view stay unchanged across iterations, so each
// iteration reads the same pixels.
void BM_ZXingReadBarcode(benchmark::State &state, Scene scene, QImage::Format format, QSize size)
{
    const QImage image = ZebrikBench::emptyScene(scene, format, size);
    // The view only points into the image's pixels, so image must outlive every read. The row
    // stride comes from bytesPerLine(), since QImage pads rows to a multiple of four bytes.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZebrikBench::readerLayout(format),
                                int(image.bytesPerLine()));
    ZXing::ReaderOptions options;
    options.setFormats(ZXingCompat::AnyFormat);
    // A symbol found here would mean the picture is not the empty case. After SkipWithError() the
    // range-for over state runs no iteration, so no return is needed.
    if (ZXing::ReadBarcode(view, options).isValid())
        state.SkipWithError("found a symbol in a picture without one");
    for (auto _ : state)
        benchmark::DoNotOptimize(ZXing::ReadBarcode(view, options));
}

void BM_PlainRead(benchmark::State &state, Scene scene, QImage::Format format, QSize size)
{
    const QImage image = ZebrikBench::emptyScene(scene, format, size);
    // DoNotOptimize() keeps the compiler from dropping a read whose result is otherwise unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(readBarcode(image, Format::BarcodeFormats()));
}

// The source picture is made once, outside the timing, while scanWithStrategy() runs whole in each
// iteration, so the strategy's preparation of its copy is timed along with its read.
void BM_Strategy(benchmark::State &state, Scene scene, QImage::Format format, QSize size, ReadStrategy strategy)
{
    const QImage image = ZebrikBench::emptyScene(scene, format, size);
    if (scanWithStrategy(image, {}, strategy).hasContent())
        state.SkipWithError("found a symbol in a picture without one");
    for (auto _ : state)
        benchmark::DoNotOptimize(scanWithStrategy(image, {}, strategy));
}

void BM_ThoroughScan(benchmark::State &state, Scene scene, QImage::Format format, QSize size)
{
    const QImage image = ZebrikBench::emptyScene(scene, format, size);
    // One scan before the timing confirms that neither the plain read nor a strategy finds
    // content.
    if (ImageScanner::scan(image).hasContent())
        state.SkipWithError("found a symbol in a picture without one");
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageScanner::scan(image));
}

} // namespace

// One use registers seven benchmarks under the same name, so their rows can be compared;
// Blank_RGB32 gives BM_Strategy/Blank_RGB32_Inverted, for example. The strategies are listed by
// hand, so a new ReadStrategy needs its own entry. The last entry has no semicolon because the use
// supplies it.
#define ZEBRIK_THOROUGH(name, scene, format, size)                                                                     \
    BENCHMARK_CAPTURE(BM_ZXingReadBarcode, name, scene, format, size)->Unit(benchmark::kMillisecond);                  \
    BENCHMARK_CAPTURE(BM_PlainRead, name, scene, format, size)->Unit(benchmark::kMillisecond);                         \
    BENCHMARK_CAPTURE(BM_Strategy, name##_FixedThreshold, scene, format, size, ReadStrategy::FixedThreshold)           \
        ->Unit(benchmark::kMillisecond);                                                                               \
    BENCHMARK_CAPTURE(BM_Strategy, name##_Inverted, scene, format, size, ReadStrategy::Inverted)                       \
        ->Unit(benchmark::kMillisecond);                                                                               \
    BENCHMARK_CAPTURE(BM_Strategy, name##_Smoothed, scene, format, size, ReadStrategy::Smoothed)                       \
        ->Unit(benchmark::kMillisecond);                                                                               \
    BENCHMARK_CAPTURE(BM_Strategy, name##_Doubled, scene, format, size, ReadStrategy::Doubled)                         \
        ->Unit(benchmark::kMillisecond);                                                                               \
    BENCHMARK_CAPTURE(BM_ThoroughScan, name, scene, format, size)->Unit(benchmark::kMillisecond)

// The blank scene runs in both formats to show what the pixel layout costs: 1920 × 1080 takes
// 2,073,600 bytes in grey and four times that in RGB32.
ZEBRIK_THOROUGH(Blank_Grayscale8, Scene::Blank, QImage::Format_Grayscale8, QSize(1920, 1080));
ZEBRIK_THOROUGH(Blank_RGB32, Scene::Blank, QImage::Format_RGB32, QSize(1920, 1080));
ZEBRIK_THOROUGH(Cluttered_RGB32, Scene::Cluttered, QImage::Format_RGB32, QSize(1920, 1080));
// The largest picture whose doubled copy is read.
ZEBRIK_THOROUGH(Blank_RGB32_256x256, Scene::Blank, QImage::Format_RGB32, QSize(256, 256));

// This main creates no QCoreApplication, so cases added here cannot rely on Qt's event loop.
BENCHMARK_MAIN();
