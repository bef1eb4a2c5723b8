// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Print-ready output, each beside its reference in one run.
//
// Images: toImage() of a cached symbol with the encoder's own margin and
// fitted (what earlier releases did), with the standard quiet zone, and
// centred in exactly the requested size. Each pair's request is chosen so
// that both images have the same number of pixels where the symbologies
// allow it (EAN-13: 104 modules own, 113 standard); the "pixels" rate
// compares the cost per output pixel where they do not (a QR Code or Code
// 128 symbol already has the standard quiet zone, so only a size that is
// not a whole number of modules leaves padding to centre in).
//
// SVG: a version 40 QR Code (177 x 177 modules, 7000 digits at level L),
// cached; toSvg() against toImage() at one pixel per module plus PNG
// encoding, and against libzint writing its SVG of the same symbol (version
// 40, level L) to a file on tmpfs, with our document written the same way.
#include <Zebrik/barcode.h>

#ifdef ZEBRIK_BENCH_HAVE_ZINT
#include <zint.h>
#endif

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace Zebrik;

namespace {

std::optional<Barcode> cachedSymbol(BarcodeType type, const QString &payload, QuietZone zone)
{
    std::optional<Barcode> barcode = Barcode::create(type);
    barcode->setData(payload);
    barcode->setQuietZone(zone);
    barcode->minimumSize(); // builds the cache
    return barcode;
}

void image(benchmark::State &state, BarcodeType type, const char *payload, QuietZone zone, ImagePlacement placement,
           int width, int height)
{
    std::optional<Barcode> barcode = cachedSymbol(type, QString::fromLatin1(payload), zone);
    QSize made;
    for (auto _ : state) {
        const QImage result = barcode->toImage(QSizeF(width, height), placement);
        benchmark::DoNotOptimize(result.constBits());
        made = result.size();
    }
    state.counters["width"] = made.width();
    state.counters["height"] = made.height();
    state.counters["pixels"] =
        benchmark::Counter(double(made.width()) * made.height(), benchmark::Counter::kIsIterationInvariantRate);
}

// 7000 digits only fit version 40 at level L: the cascade of levels gives
// that symbol.
const QString &version40Digits()
{
    static const QString digits = [] {
        QString text;
        for (int i = 0; i < 7000; ++i)
            text += QChar(u'0' + (i * 7 + i / 10) % 10);
        return text;
    }();
    return digits;
}

const char *const SvgFile = "/dev/shm/zebrik-print-bench.svg";

void writeFile(const QByteArray &bytes)
{
    QFile file(QString::fromLatin1(SvgFile));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void svg(benchmark::State &state, bool toFile)
{
    std::optional<Barcode> barcode = cachedSymbol(BarcodeType::QRCode, version40Digits(), QuietZone::Standard);
    if (barcode->minimumSize() != QSizeF(185, 185)) {
        state.SkipWithError("not a version 40 symbol");
        return;
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray document = barcode->toSvg();
        if (toFile)
            writeFile(document);
        bytes = document.size();
        benchmark::DoNotOptimize(document.constData());
    }
    state.counters["bytes"] = double(bytes);
    if (toFile)
        std::remove(SvgFile);
}

void png(benchmark::State &state)
{
    std::optional<Barcode> barcode = cachedSymbol(BarcodeType::QRCode, version40Digits(), QuietZone::Standard);
    qsizetype bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        barcode->toImage(1).save(&buffer, "PNG");
        bytes = buffer.data().size();
        benchmark::DoNotOptimize(buffer.data().constData());
    }
    state.counters["bytes"] = double(bytes);
}

#ifdef ZEBRIK_BENCH_HAVE_ZINT
void zintSvg(benchmark::State &state)
{
    const QByteArray digits = version40Digits().toLatin1();
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = 1;  // level L
    symbol->option_2 = 40; // version 40
    std::strcpy(symbol->outfile, SvgFile);
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(digits.constData()), int(digits.size()))
            >= ZINT_ERROR
        || symbol->width != 177) {
        state.SkipWithError("zint made no version 40 symbol");
        ZBarcode_Delete(symbol);
        return;
    }
    for (auto _ : state) {
        if (ZBarcode_Print(symbol, 0) >= ZINT_ERROR) {
            state.SkipWithError("zint could not write its SVG");
            break;
        }
    }
    ZBarcode_Delete(symbol);
    std::remove(SvgFile);
}
#endif

} // namespace

// Today's image (own margin, fitted), the standard quiet zone, and centred in
// exactly the size: 1000 x 1000 (990 x 990 fitted), 600 x 150 (572 x 150
// fitted) and 1040 x 300 (1040 x 300 for both, the symbol 1017 pixels wide
// centred).
BENCHMARK_CAPTURE(image, QRCodeOwnMarginFitted, BarcodeType::QRCode, "hello world 2026", QuietZone::Symbology,
                  ImagePlacement::Fitted, 1000, 1000);
BENCHMARK_CAPTURE(image, QRCodeStandardFitted, BarcodeType::QRCode, "hello world 2026", QuietZone::Standard,
                  ImagePlacement::Fitted, 1000, 1000);
BENCHMARK_CAPTURE(image, QRCodeStandardCentred, BarcodeType::QRCode, "hello world 2026", QuietZone::Standard,
                  ImagePlacement::Centred, 1000, 1000);
BENCHMARK_CAPTURE(image, Code128OwnMarginFitted, BarcodeType::Code128, "Zebrik linear 128 abc", QuietZone::Symbology,
                  ImagePlacement::Fitted, 600, 150);
BENCHMARK_CAPTURE(image, Code128StandardCentred, BarcodeType::Code128, "Zebrik linear 128 abc", QuietZone::Standard,
                  ImagePlacement::Centred, 600, 150);
BENCHMARK_CAPTURE(image, Ean13OwnMarginFitted, BarcodeType::EAN13, "5901234123457", QuietZone::Symbology,
                  ImagePlacement::Fitted, 1040, 300);
BENCHMARK_CAPTURE(image, Ean13StandardFitted, BarcodeType::EAN13, "5901234123457", QuietZone::Standard,
                  ImagePlacement::Fitted, 1040, 300);
BENCHMARK_CAPTURE(image, Ean13StandardCentred, BarcodeType::EAN13, "5901234123457", QuietZone::Standard,
                  ImagePlacement::Centred, 1040, 300);

// A version 40 QR Code: SVG against PNG and against libzint's SVG.
BENCHMARK_CAPTURE(svg, QRCodeVersion40, false);
BENCHMARK(png);
BENCHMARK_CAPTURE(svg, QRCodeVersion40ToFile, true);
#ifdef ZEBRIK_BENCH_HAVE_ZINT
BENCHMARK(zintSvg);
#endif

BENCHMARK_MAIN();
