// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The nothing-found case, the common one for video: a 1920x1080 picture
// with nothing readable, blank or cluttered, read by ZXing::ReadBarcode
// directly, by the scanner without and with its inverted pass, and the
// inverted pass alone (the inverted grey copy and its read); and each pass
// the scanner adds to the reader's own: the luminance copy all passes share,
// the Micro QR Code pass (the pure-symbol read of the whole picture, the
// finder pattern search and the reads around what it finds), the finder
// pattern search alone, and the first pass without and with DataBar.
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

// The formats other than DataBar and Micro QR Code in one ReadBarcode call,
// alone or with DataBar, the latter stopping at its first find as the
// scanner's first pass does; and DataBar in a pass of its own, as the
// scanner reads it after a linear find that the other formats' pass does
// not confirm. With DataBar, the first pass costs what the DataBar pass
// would, less the row scans the two passes would each make.
ZXing::ReaderOptions passOptions(bool others, bool dataBar)
{
    ZXing::BarcodeFormats formats =
        dataBar ? ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded : ZXing::BarcodeFormats();
    if (others) {
        ZXing::BarcodeFormats all = ZXingCompat::AnyFormat;
        all.setFlag(ZXing::BarcodeFormat::DataBar, false)
            .setFlag(ZXing::BarcodeFormat::DataBarExpanded, false)
            .setFlag(ZXing::BarcodeFormat::MicroQRCode, false);
        formats |= all;
    }
    ZXing::ReaderOptions options;
    options.setFormats(formats);
    if (dataBar)
        options.setMinLineCount(1);
    return options;
}

void BM_Pass(benchmark::State &state, Scene scene, QImage::Format format, bool others, bool dataBar)
{
    const QImage image = ZebrikBench::emptyScene(scene, format);
    const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(viewOf(image));
    const ZXing::ReaderOptions options = passOptions(others, dataBar);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZXing::ReadBarcode(luminance.view, options));
}

void BM_OtherFormatsPass(benchmark::State &state, Scene scene, QImage::Format format)
{
    BM_Pass(state, scene, format, true, false);
}

void BM_OtherFormatsWithDataBarPass(benchmark::State &state, Scene scene, QImage::Format format)
{
    BM_Pass(state, scene, format, true, true);
}

void BM_DataBarPass(benchmark::State &state, Scene scene, QImage::Format format)
{
    BM_Pass(state, scene, format, false, true);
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
    BENCHMARK_CAPTURE(BM_OtherFormatsPass, name, scene, format)->Unit(benchmark::kMillisecond);                        \
    BENCHMARK_CAPTURE(BM_OtherFormatsWithDataBarPass, name, scene, format)->Unit(benchmark::kMillisecond);             \
    BENCHMARK_CAPTURE(BM_DataBarPass, name, scene, format)->Unit(benchmark::kMillisecond)

ZEBRIK_NOTHING_FOUND(Blank_Grayscale8, Scene::Blank, QImage::Format_Grayscale8);
ZEBRIK_NOTHING_FOUND(Blank_RGB32, Scene::Blank, QImage::Format_RGB32);
ZEBRIK_NOTHING_FOUND(Cluttered_Grayscale8, Scene::Cluttered, QImage::Format_Grayscale8);
ZEBRIK_NOTHING_FOUND(Cluttered_RGB32, Scene::Cluttered, QImage::Format_RGB32);

BENCHMARK_MAIN();
