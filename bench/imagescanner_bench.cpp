// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// ImageScanner::scan against ZXing::ReadBarcode called directly on the same
// pixels with the same options, for full-HD pictures holding a QR Code or an
// EAN-13 (or nothing). In-place layouts should cost the same as the direct
// call; Format_Indexed8 shows the price of the grey copy.
#include <Zebrik/imagescanner.h>

#include "emptyscene.h"

#include <zxingcompat.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

using namespace Zebrik;
using ZebrikBench::readerLayout;

namespace {

enum class Symbol { QRCode, EAN13, Nothing };

// A light, noisy 1920x1080 background with the symbol painted in the middle.
QImage picture(Symbol symbol, QImage::Format format)
{
    QImage image = ZebrikBench::emptyScene(ZebrikBench::Scene::Blank, QImage::Format_RGB32);
    if (symbol != Symbol::Nothing) {
        ZXing::MultiFormatWriter writer(symbol == Symbol::QRCode ? ZXing::BarcodeFormat::QRCode
                                                                 : ZXing::BarcodeFormat::EAN13);
        writer.setMargin(0);
        const ZXing::BitMatrix modules =
            writer.encode(symbol == Symbol::QRCode ? L"https://zebrik.example/scan/benchmark" : L"590123412345", 0, 0);
        const int module = symbol == Symbol::QRCode ? 8 : 4;
        const int rows = modules.height() == 1 ? 1 : modules.height();
        const int rowHeight = modules.height() == 1 ? 300 : module;
        const QPoint origin((image.width() - modules.width() * module) / 2, (image.height() - rows * rowHeight) / 2);
        QPainter painter(&image);
        painter.fillRect(QRect(origin, QSize(modules.width() * module, rows * rowHeight)).adjusted(-40, -40, 40, 40),
                         Qt::white);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < modules.width(); ++x) {
                if (modules.get(x, y))
                    painter.fillRect(origin.x() + x * module, origin.y() + y * rowHeight, module, rowHeight, Qt::black);
            }
        }
    }
    return image.convertToFormat(format);
}

void checkFound(benchmark::State &state, bool found, Symbol symbol)
{
    if (found != (symbol != Symbol::Nothing))
        state.SkipWithError("unexpected scan outcome");
}

void BM_ImageScannerScan(benchmark::State &state, Symbol symbol, QImage::Format format)
{
    const QImage image = picture(symbol, format);
    checkFound(state, ImageScanner::scan(image).hasContent(), symbol);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageScanner::scan(image));
}

// The reference: what an application would write against the reader itself.
void BM_ZXingReadBarcode(benchmark::State &state, Symbol symbol, QImage::Format format)
{
    const QImage image = picture(symbol, format);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), readerLayout(format),
                                int(image.bytesPerLine()));
    ZXing::ReaderOptions options;
    options.setFormats(ZXingCompat::AnyFormat);
    checkFound(state, ZXing::ReadBarcode(view, options).isValid(), symbol);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZXing::ReadBarcode(view, options));
}

// The grey copy alone, which a converted format pays on top of the read.
void BM_Indexed8ToGrayscale8(benchmark::State &state)
{
    const QImage image = picture(Symbol::QRCode, QImage::Format_Indexed8);
    for (auto _ : state)
        benchmark::DoNotOptimize(image.convertToFormat(QImage::Format_Grayscale8));
}

} // namespace

#define ZEBRIK_SIDE_BY_SIDE(name, symbol, format)                                                                      \
    BENCHMARK_CAPTURE(BM_ZXingReadBarcode, name, symbol, format)->Unit(benchmark::kMillisecond);                       \
    BENCHMARK_CAPTURE(BM_ImageScannerScan, name, symbol, format)->Unit(benchmark::kMillisecond)

ZEBRIK_SIDE_BY_SIDE(QRCode_RGB32, Symbol::QRCode, QImage::Format_RGB32);
ZEBRIK_SIDE_BY_SIDE(QRCode_Grayscale8, Symbol::QRCode, QImage::Format_Grayscale8);
ZEBRIK_SIDE_BY_SIDE(EAN13_RGB32, Symbol::EAN13, QImage::Format_RGB32);
ZEBRIK_SIDE_BY_SIDE(EAN13_Grayscale8, Symbol::EAN13, QImage::Format_Grayscale8);
ZEBRIK_SIDE_BY_SIDE(Nothing_RGB32, Symbol::Nothing, QImage::Format_RGB32);
ZEBRIK_SIDE_BY_SIDE(Nothing_Grayscale8, Symbol::Nothing, QImage::Format_Grayscale8);
// A format read through an 8-bit grey copy.
BENCHMARK_CAPTURE(BM_ImageScannerScan, QRCode_Indexed8, Symbol::QRCode, QImage::Format_Indexed8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageScannerScan, EAN13_Indexed8, Symbol::EAN13, QImage::Format_Indexed8)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Indexed8ToGrayscale8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
