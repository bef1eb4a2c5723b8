// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Encoding: create, a new 20-character payload, and the unscaled symbol, for
// each of our linear encoders, libzint at one pixel per module and the ZXing
// writer. Scaling: toImage() of a cached symbol against a plain replication
// loop.
#include <Zebrik/barcode.h>

#include <zxingcompat.h>

#ifdef ZEBRIK_BENCH_HAVE_ZINT
#include <zint.h>
#endif

#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

using namespace Zebrik;

namespace {

// Twenty characters that every one of the three symbologies encodes as they
// are, with a trailing digit run that Code 128 puts in code set C.
constexpr int PayloadCount = 64;

struct Payloads
{
    std::array<QString, PayloadCount> text;
    std::array<std::string, PayloadCount> bytes;
};

const Payloads &payloads()
{
    static const Payloads all = [] {
        Payloads p;
        for (int i = 0; i < PayloadCount; ++i) {
            p.bytes[i] = "ZEBRIK-BENCH-" + std::to_string(1000000 + i * 7919);
            p.text[i] = QString::fromStdString(p.bytes[i]);
        }
        return p;
    }();
    return all;
}

void ourEncoder(benchmark::State &state, BarcodeType type)
{
    const Payloads &p = payloads();
    int i = 0;
    for (auto _ : state) {
        std::optional<Barcode> barcode = Barcode::create(type);
        barcode->setData(p.text[i++ % PayloadCount]);
        benchmark::DoNotOptimize(barcode->minimumSize());
    }
}

void zxingWriter(benchmark::State &state, ZXing::BarcodeFormat format)
{
    const Payloads &p = payloads();
    int i = 0;
    for (auto _ : state) {
        const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).encode(p.bytes[i++ % PayloadCount], 0, 0);
        benchmark::DoNotOptimize(matrix.width());
    }
}

#ifdef ZEBRIK_BENCH_HAVE_ZINT
void zint(benchmark::State &state, int symbology)
{
    const Payloads &p = payloads();
    int i = 0;
    for (auto _ : state) {
        zint_symbol *symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->scale = 0.5f; // zint's raster scale 1 is two pixels per module
        symbol->height = 1;
        symbol->show_hrt = 0;
        const std::string &text = p.bytes[i++ % PayloadCount];
        const int error = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char *>(text.data()),
                                                     int(text.size()), 0);
        benchmark::DoNotOptimize(symbol->bitmap_width);
        ZBarcode_Delete(symbol);
        if (error >= ZINT_ERROR) {
            state.SkipWithError("zint could not encode the payload");
            break;
        }
    }
}
#endif

// A cached symbol enlarged by toImage(): a Code 128 symbol to 600 x 150, and a
// QR Code of 33 x 33 modules (version 2 with its quiet zone) to 990 x 990.
std::optional<Barcode> cachedSymbol(BarcodeType type, const char *payload)
{
    std::optional<Barcode> barcode = Barcode::create(type);
    barcode->setData(QString::fromLatin1(payload));
    barcode->minimumSize(); // builds the cache
    return barcode;
}

void scaleWithToImage(benchmark::State &state, BarcodeType type, const char *payload, int width, int height)
{
    std::optional<Barcode> barcode = cachedSymbol(type, payload);
    for (auto _ : state) {
        const QImage image = barcode->toImage(QSizeF(width, height));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["modules"] = barcode->minimumSize().width();
}

// The same enlargement as the plainest loop: every output pixel read from
// the unscaled pixel at (X / fx, Y / fy).
void scaleWithPlainLoop(benchmark::State &state, BarcodeType type, const char *payload, int width, int height)
{
    std::optional<Barcode> barcode = cachedSymbol(type, payload);
    const QImage symbol = barcode->toImage(barcode->minimumSize());
    int fx = width / symbol.width();
    int fy = height / symbol.height();
    if (barcode->dimensions() == Dimensionality::Matrix)
        fx = fy = std::min(fx, fy);
    for (auto _ : state) {
        QImage image(symbol.width() * fx, symbol.height() * fy, symbol.format());
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *src = reinterpret_cast<const QRgb *>(symbol.constScanLine(y / fy));
            QRgb *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                dst[x] = src[x / fx];
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK_CAPTURE(ourEncoder, Code39, BarcodeType::Code39);
BENCHMARK_CAPTURE(zxingWriter, Code39, ZXing::BarcodeFormat::Code39);
#ifdef ZEBRIK_BENCH_HAVE_ZINT
BENCHMARK_CAPTURE(zint, Code39, BARCODE_CODE39);
#endif

BENCHMARK_CAPTURE(ourEncoder, Code93, BarcodeType::Code93);
BENCHMARK_CAPTURE(zxingWriter, Code93, ZXing::BarcodeFormat::Code93);
#ifdef ZEBRIK_BENCH_HAVE_ZINT
BENCHMARK_CAPTURE(zint, Code93, BARCODE_CODE93);
#endif

BENCHMARK_CAPTURE(ourEncoder, Code128, BarcodeType::Code128);
BENCHMARK_CAPTURE(zxingWriter, Code128, ZXing::BarcodeFormat::Code128);
#ifdef ZEBRIK_BENCH_HAVE_ZINT
BENCHMARK_CAPTURE(zint, Code128, BARCODE_CODE128);
#endif

BENCHMARK_CAPTURE(scaleWithToImage, Code128To600x150, BarcodeType::Code128, "Zebrik linear 128 abc", 600, 150);
BENCHMARK_CAPTURE(scaleWithPlainLoop, Code128To600x150, BarcodeType::Code128, "Zebrik linear 128 abc", 600, 150);
BENCHMARK_CAPTURE(scaleWithToImage, QRCode33To990x990, BarcodeType::QRCode, "hello world 2026", 990, 990);
BENCHMARK_CAPTURE(scaleWithPlainLoop, QRCode33To990x990, BarcodeType::QRCode, "hello world 2026", 990, 990);

BENCHMARK_MAIN();
