// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Cold renders of the symbologies drawn by outside encoders, each beside the
// bare library call it wraps, in one run.
//
// "zebrik" rows: Barcode::create, setData and minimumSize(), which builds the
// unscaled symbol (encoding and painting) and nothing else; scaling is the
// core's and is measured elsewhere.
// "raw" rows: the library call alone on a prepared input, with the set-up
// and release it needs: QRcode_encodeString at level Q, dmtxEncodeDataMatrix
// with the encoder we configure, MultiFormatWriter::encode.
#include <Zebrik/barcode.h>

#include <zxingcompat.h>

#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <qrencode.h>

#include <QtCore/QString>

using namespace Zebrik;

namespace {

// 100 characters of mixed text: upper and lower case, digits, punctuation.
const QString Text100 = QStringLiteral("Zebrik benchmark: 100 characters of mixed text, "
                                       "Digits 0123456789 and PUNCTUATION!? ok, so this ends.");
const QString Ean13Digits = QStringLiteral("5901234123457");
const QString ItfDigits = QStringLiteral("12345678901231");
// Codabar: start A, 98 digits, stop B.
const QString Codabar100 = QStringLiteral("A") + QString(98, u'7') + QStringLiteral("B");

void zebrikRender(benchmark::State &state, BarcodeType type, const QString &payload)
{
    for (auto _ : state) {
        std::optional<Barcode> barcode = Barcode::create(type);
        barcode->setData(payload);
        const QSizeF size = barcode->minimumSize();
        if (size.isEmpty())
            state.SkipWithError("no symbol");
        benchmark::DoNotOptimize(size);
    }
}

void rawQRencode(benchmark::State &state, const QString &payload)
{
    const QByteArray utf8 = payload.toUtf8();
    for (auto _ : state) {
        QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_Q, QR_MODE_8, 1);
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
}

void rawDmtx(benchmark::State &state, const QString &payload)
{
    QByteArray utf8 = payload.toUtf8();
    for (auto _ : state) {
        DmtxEncode *encoder = dmtxEncodeCreate();
        dmtxEncodeSetProp(encoder, DmtxPropPixelPacking, DmtxPack32bppRGBX);
        dmtxEncodeSetProp(encoder, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(encoder, DmtxPropMarginSize, 2);
        benchmark::DoNotOptimize(
            dmtxEncodeDataMatrix(encoder, int(utf8.size()), reinterpret_cast<unsigned char *>(utf8.data())));
        dmtxEncodeDestroy(&encoder);
    }
}

void rawZXing(benchmark::State &state, ZXing::BarcodeFormat format, const QString &payload)
{
    const std::wstring contents = payload.toStdWString();
    const bool pdf417 = format == ZXing::BarcodeFormat::PDF417;
    for (auto _ : state) {
        ZXing::MultiFormatWriter writer(format);
        if (pdf417)
            writer.setMargin(2);
        const ZXing::BitMatrix matrix = writer.encode(contents, pdf417 ? 4 : 1, 1);
        benchmark::DoNotOptimize(matrix.width());
    }
}

} // namespace

BENCHMARK_CAPTURE(zebrikRender, QRCode, BarcodeType::QRCode, Text100);
BENCHMARK_CAPTURE(rawQRencode, QRCode, Text100);
BENCHMARK_CAPTURE(zebrikRender, DataMatrix, BarcodeType::DataMatrix, Text100);
BENCHMARK_CAPTURE(rawDmtx, DataMatrix, Text100);
BENCHMARK_CAPTURE(zebrikRender, PDF417, BarcodeType::PDF417, Text100);
BENCHMARK_CAPTURE(rawZXing, PDF417, ZXing::BarcodeFormat::PDF417, Text100);
BENCHMARK_CAPTURE(zebrikRender, EAN13, BarcodeType::EAN13, Ean13Digits);
BENCHMARK_CAPTURE(rawZXing, EAN13, ZXing::BarcodeFormat::EAN13, Ean13Digits);
BENCHMARK_CAPTURE(zebrikRender, ITF, BarcodeType::ITF, ItfDigits);
BENCHMARK_CAPTURE(rawZXing, ITF, ZXing::BarcodeFormat::ITF, ItfDigits);
BENCHMARK_CAPTURE(zebrikRender, Codabar, BarcodeType::Codabar, Codabar100);
BENCHMARK_CAPTURE(rawZXing, Codabar, ZXing::BarcodeFormat::Codabar, Codabar100);

BENCHMARK_MAIN();
