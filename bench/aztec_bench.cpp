// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Cold Aztec renders: a new encoder, the payload, and an image at 4 pixels
// per module, for Zebrik, zint and the ZXing writer side by side.

#include <Zebrik/barcode.h>

#include <zxingcompat.h>

#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>

#include <benchmark/benchmark.h>

#include <string>

#ifdef ZEBRIK_BENCH_HAVE_ZINT
#include <zint.h>
#endif

using namespace Zebrik;

namespace {

// Sets the output scale for every encoder here. Zebrik and the ZXing writer get a pixel extent
// multiplied by it, while zint gets a raster scale derived from it.
constexpr int PixelsPerModule = 4;

// The values 0 to 3 serve as benchmark arguments and as indexes into the labels in setLabel, so
// the order must match there and Text10 and Binary1000 must stay first and last for DenseRange.
enum PayloadKind { Text10, Text100, Text1000, Binary1000 };

QByteArray payloadFor(int64_t kind)
{
    static const QByteArray text = "Zebrik Aztec benchmark: Order 4711, shipped 2024-06-30. Mixed Case text; ";
    // Binary1000 falls through to 1000, the same length as Text1000.
    const int length = kind == Text10 ? 10 : kind == Text100 ? 100 : 1000;
    if (kind == Binary1000) {
        // The fixed seed makes each call return the same bytes, so the encoders are compared on
        // identical binary data.
        QRandomGenerator random(42);
        QByteArray bytes(length, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }
    // One copy more than the whole-number quotient guarantees enough text before the cut: the
    // sentence has 73 bytes, so for 100 it is 100 / 73 + 1 = 2 copies, 146 bytes, cut to 100.
    return text.repeated(length / text.size() + 1).left(length);
}

void setLabel(benchmark::State &state)
{
    static const char *const labels[] = {"text 10 B", "text 100 B", "text 1000 B", "binary 1000 B"};
    state.SetLabel(labels[state.range(0)]);
}

int zebrikSide(const QByteArray &data)
{
    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    barcode->setData(data);
    return int(barcode->minimumSize().width());
}

void BM_ZebrikAztec(benchmark::State &state)
{
    const QByteArray data = payloadFor(state.range(0));
    // Sizing encodes the payload once outside the timed loop. A symbol 27 modules wide would give
    // 108 pixels.
    const qreal extent = PixelsPerModule * zebrikSide(data);
    for (auto _ : state) {
        std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
        barcode->setData(data);
        const QImage image = barcode->toImage(QSizeF(extent, extent));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["modules"] = extent / PixelsPerModule;
    setLabel(state);
}
BENCHMARK(BM_ZebrikAztec)->DenseRange(Text10, Binary1000);

std::wstring wideLatin1(const QByteArray &data)
{
    std::wstring wide;
    // Going through quint8 keeps bytes from 0x80 up positive where char is signed: 0xE9 becomes
    // U+00E9, not a sign-extended value.
    for (char byte : data)
        wide += wchar_t(quint8(byte));
    return wide;
}

void BM_ZXingWriterAztec(benchmark::State &state)
{
    const std::wstring contents = wideLatin1(payloadFor(state.range(0)));
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Aztec);
    // Latin-1 can represent each of the 256 byte values, which the binary payload needs. With no
    // margin, the width below counts the symbol's modules alone.
    writer.setEncoding(ZXing::CharacterSet::ISO8859_1).setMargin(0);
    const int modules = writer.encode(contents, 0, 0).width();
    const int extent = PixelsPerModule * modules;
    for (auto _ : state) {
        ZXing::MultiFormatWriter coldWriter(ZXing::BarcodeFormat::Aztec);
        coldWriter.setEncoding(ZXing::CharacterSet::ISO8859_1).setMargin(0);
        // The writer enlarges the matrix itself, so scaling is timed here too, but the result
        // stays a BitMatrix and no QImage is made.
        const ZXing::BitMatrix matrix = coldWriter.encode(contents, extent, extent);
        benchmark::DoNotOptimize(matrix.width());
    }
    state.counters["modules"] = modules;
    setLabel(state);
}
BENCHMARK(BM_ZXingWriterAztec)->DenseRange(Text10, Binary1000);

#ifdef ZEBRIK_BENCH_HAVE_ZINT
void BM_ZintAztec(benchmark::State &state)
{
    const QByteArray data = payloadFor(state.range(0));
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    int modules = 0;
    for (auto _ : state) {
        zint_symbol *symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_AZTEC;
        // Takes the input as raw bytes; zint would otherwise interpret it as text in a character
        // set, which random bytes need not fit.
        symbol->input_mode = DATA_MODE;
        symbol->scale = PixelsPerModule / 2.0f; // zint rasters 2 pixels per module at scale 1
        // Codes below ZINT_ERROR are warnings and still leave a symbol to measure.
        if (ZBarcode_Encode_and_Buffer(symbol, bytes, int(data.size()), 0) >= ZINT_ERROR) {
            // The message lives inside the symbol, so it has to be handed over before the delete.
            state.SkipWithError(symbol->errtxt);
            ZBarcode_Delete(symbol);
            break;
        }
        benchmark::DoNotOptimize(symbol->bitmap);
        // Read before the symbol is freed; this is the width in modules, not in bitmap pixels.
        modules = symbol->width;
        ZBarcode_Delete(symbol);
    }
    state.counters["modules"] = modules;
    setLabel(state);
}
BENCHMARK(BM_ZintAztec)->DenseRange(Text10, Binary1000);
#endif

// Text beyond Latin-1 (UTF-8 behind ECI 26): 300 characters, a third of
// them ideographs, for Zebrik and the ZXing writer with UTF-8.
QString unicodeText()
{
    // The phrase is 21 UTF-16 units, so 300 / 21 + 1 = 15 copies give 315, cut to 300. It has no
    // surrogate pairs that the cut could split.
    static const QString text = QStringLiteral("Zebrik \u65e5\u672c\u8a9e \u00dcn\u00ef 2026; ");
    return text.repeated(300 / text.size() + 1).left(300);
}

void BM_ZebrikAztecUtf8Text(benchmark::State &state)
{
    const QString text = unicodeText();
    std::optional<Barcode> sized = Barcode::create(BarcodeType::Aztec);
    sized->setData(text);
    const qreal extent = PixelsPerModule * sized->minimumSize().width();
    for (auto _ : state) {
        std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
        barcode->setData(text);
        const QImage image = barcode->toImage(QSizeF(extent, extent));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["modules"] = extent / PixelsPerModule;
    state.SetLabel("UTF-8 text 300 characters");
}
BENCHMARK(BM_ZebrikAztecUtf8Text);

void BM_ZXingWriterAztecUtf8Text(benchmark::State &state)
{
    const std::wstring contents = unicodeText().toStdWString();
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Aztec);
    writer.setEncoding(ZXing::CharacterSet::UTF8).setMargin(0);
    const int modules = writer.encode(contents, 0, 0).width();
    const int extent = PixelsPerModule * modules;
    for (auto _ : state) {
        ZXing::MultiFormatWriter coldWriter(ZXing::BarcodeFormat::Aztec);
        coldWriter.setEncoding(ZXing::CharacterSet::UTF8).setMargin(0);
        const ZXing::BitMatrix matrix = coldWriter.encode(contents, extent, extent);
        benchmark::DoNotOptimize(matrix.width());
    }
    state.counters["modules"] = modules;
    state.SetLabel("UTF-8 text 300 characters");
}
BENCHMARK(BM_ZXingWriterAztecUtf8Text);

// A payload far over the largest symbol: refused after one encoding pass.
void BM_ZebrikAztecOversized1MB(benchmark::State &state)
{
    // Filter rules apply to the whole process. This keeps warnings in that category from being
    // printed, and their output from being timed, inside the loop.
    QLoggingCategory::setFilterRules(QStringLiteral("ox.zebrik.warning=false"));
    // 1049 copies of 1000 bytes make 1,049,000, just above 1 MiB (1,048,576).
    const QByteArray data = payloadFor(Text1000).repeated(1049);
    for (auto _ : state) {
        std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
        barcode->setData(data);
        benchmark::DoNotOptimize(barcode->toImage(QSizeF(1000, 1000)).isNull());
    }
    // Drops the rule again so that benchmarks run afterwards log as before.
    QLoggingCategory::setFilterRules(QString());
    state.SetLabel("text 1 MB");
}
BENCHMARK(BM_ZebrikAztecOversized1MB)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
