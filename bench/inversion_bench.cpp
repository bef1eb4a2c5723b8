// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The nothing-found case, the common one for video: a 1920x1080 picture
// with nothing readable, blank or cluttered, read by ZXing::ReadBarcode
// directly, by the scanner without and with its inverted pass, and the
// inverted pass alone (the inverted grey copy and its read); and each pass
// the scanner adds to the reader's own: the luminance copy all passes share,
// the Micro QR Code pass (the pure-symbol read of the whole picture, the
// finder pattern search and the reads around what it finds), the finder
// pattern search alone, and the DataBar pass.
#include <Zebrik/imagescanner.h>
#include <still/backdrop_p.h>
#include <still/imagescanner_p.h>
#include <still/microqrfinder_p.h>
#include <still/readpasses_p.h>

#include "emptyscene.h"

#include <zxingcompat.h>

#include <QtGui/QImage>

#include <benchmark/benchmark.h>

using namespace Zebrik;
using ZebrikBench::readerLayout;
using ZebrikBench::Scene;

namespace {

void BM_ZXingReadBarcode(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), readerLayout(format),
                                int(image.bytesPerLine()));
    ZXing::ReaderOptions options;
    options.setFormats(ZXingCompat::AnyFormat);
    if (ZXing::ReadBarcode(view, options).isValid())
        state.SkipWithError("found a symbol in a picture without one");
    for (auto _ : state)
        benchmark::DoNotOptimize(ZXing::ReadBarcode(view, options));
}

void BM_ScanWithoutInvertedPass(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    for (auto _ : state)
        benchmark::DoNotOptimize(readBarcode(image, {}, Inversion::Skip));
}

void BM_ScanWithInvertedPass(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    if (readBarcode(image, {}, Inversion::Read).isValid())
        state.SkipWithError("found a symbol in a picture without one");
    for (auto _ : state)
        benchmark::DoNotOptimize(readBarcode(image, {}, Inversion::Read));
}

void BM_InvertedPassAlone(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    for (auto _ : state) {
        const QImage inverted = invertedLuminance(image);
        benchmark::DoNotOptimize(readBarcode(inverted, {}, Inversion::Skip));
    }
}

ZXing::ImageView viewOf(const QImage &image)
{
    return ZXing::ImageView(image.constBits(), image.width(), image.height(), readerLayout(image.format()),
                            int(image.bytesPerLine()));
}

void BM_LuminanceCopy(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPasses::denseLuminance(viewOf(image)));
}

void BM_MicroQrCodePass(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(viewOf(image));
    const ZXing::ReaderOptions options = ReadPasses::options({});
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPasses::readMicroQrCodes(luminance.view, options, true));
}

void BM_FinderPatternSearch(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(viewOf(image));
    state.counters["candidates"] = double(microQrFinderCandidates(luminance.view, 16).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(microQrFinderCandidates(luminance.view, 16));
}

// The DataBar pass as the scanner runs it: one ReadBarcode call that stops
// at its first find.
void BM_DataBarPass(benchmark::State &state, Scene scene, QImage::Format format)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(viewOf(image));
    ZXing::ReaderOptions options;
    options.setFormats(ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded);
    options.setMinLineCount(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZXing::ReadBarcode(luminance.view, options));
}

} // namespace

#define ZEBRIK_NOTHING_FOUND(name, scene, format)                                                                      \
    BENCHMARK_CAPTURE(BM_ZXingReadBarcode, name, scene, format)->Unit(benchmark::kMillisecond);                        \
    BENCHMARK_CAPTURE(BM_ScanWithoutInvertedPass, name, scene, format)->Unit(benchmark::kMillisecond);                 \
    BENCHMARK_CAPTURE(BM_ScanWithInvertedPass, name, scene, format)->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(BM_InvertedPassAlone, name, scene, format)->Unit(benchmark::kMillisecond);                       \
    BENCHMARK_CAPTURE(BM_LuminanceCopy, name, scene, format)->Unit(benchmark::kMillisecond);                           \
    BENCHMARK_CAPTURE(BM_MicroQrCodePass, name, scene, format)->Unit(benchmark::kMillisecond);                         \
    BENCHMARK_CAPTURE(BM_FinderPatternSearch, name, scene, format)->Unit(benchmark::kMillisecond);                     \
    BENCHMARK_CAPTURE(BM_DataBarPass, name, scene, format)->Unit(benchmark::kMillisecond)

ZEBRIK_NOTHING_FOUND(Blank_Grayscale8, Scene::Blank, QImage::Format_Grayscale8);
ZEBRIK_NOTHING_FOUND(Blank_RGB32, Scene::Blank, QImage::Format_RGB32);
ZEBRIK_NOTHING_FOUND(Cluttered_Grayscale8, Scene::Cluttered, QImage::Format_Grayscale8);
ZEBRIK_NOTHING_FOUND(Cluttered_RGB32, Scene::Cluttered, QImage::Format_RGB32);

BENCHMARK_MAIN();
