// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Writes the seed corpora of the fuzz targets: fuzz_seeds OUTPUT_DIR
#include <Zebrik/barcode.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtMultimedia/QVideoFrameFormat>

#include <cstdio>
#include <cstring>

namespace {

void write(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

template<typename T>
void append(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

void mecardSeeds(const QString &dir)
{
    const char *texts[] = {
        "MECARD:N:Doe,John;TEL:12345;;",
        "MECARD:TEL:1;TEL:2;N:X;;",
        "MECARD:N:a\\;b\\:c\\\\d;;",
        "MECARD:N:\"Do\"e\";;",
        "MECARD:N:Doe",
        "X:K:V;;",
        "MECARD:N:\"x;y\";TEL:1;;",
        "MECARD:N:\\",
        "MECARD:N:\"",
    };
    int i = 0;
    for (const char *text : texts)
        write(dir, QStringLiteral("seed%1").arg(i++), utf16(QString::fromUtf8(text)));
}

void generatorSeeds(const QString &dir)
{
    const char *payloads[] = {
        "HELLO WORLD", "1234567890128", "12345678901231", "A40156B", "Zebrik \xC3\xA9\xE2\x82\xAC", "\x00\x01\x02\xFF"};
    int i = 0;
    for (uint8_t type = 0; type < 10; ++type) {
        for (const char *payload : payloads) {
            QByteArray seed;
            append<uint8_t>(seed, type);
            append<uint8_t>(seed, uint8_t(i & 1));
            append<uint32_t>(seed, 0xff000000u);
            append<uint32_t>(seed, 0x80ffffffu);
            append<uint16_t>(seed, uint16_t(300 * 7 + 3));
            append<uint16_t>(seed, uint16_t(200 * 7 + 3));
            append<uint8_t>(seed, 32);
            seed.append(payload);
            write(dir, QStringLiteral("seed%1").arg(i++), seed);
        }
    }
}

void imageScannerSeeds(const QString &dir)
{
    const Zebrik::BarcodeType types[] = {Zebrik::BarcodeType::QRCode, Zebrik::BarcodeType::Code128,
                                         Zebrik::BarcodeType::Aztec, Zebrik::BarcodeType::EAN13};
    const char *payloads[] = {"SEED", "SEED128", "AZTEC", "5901234123457"};
    for (int i = 0; i < 4; ++i) {
        std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(types[i]);
        if (!barcode)
            continue;
        barcode->setData(QByteArray(payloads[i]));
        const QImage image = barcode->toImage(QSizeF(200, 120)).convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull())
            continue;
        QByteArray seed;
        append<uint8_t>(seed, uint8_t(QImage::Format_Grayscale8));
        append<uint8_t>(seed, uint8_t(image.width() - 1));
        append<uint8_t>(seed, uint8_t(image.height() - 1));
        append<uint8_t>(seed, 0);
        append<uint32_t>(seed, 0);
        const int stride = (image.width() + 3) & ~3;
        for (int y = 0; y < image.height(); ++y) {
            QByteArray row(reinterpret_cast<const char *>(image.constScanLine(y)), image.width());
            row.resize(stride, '\xff');
            seed.append(row);
        }
        write(dir, QStringLiteral("seed%1").arg(i), seed);
    }
}

// Frames of a 128 × 128 QR Code picture (rows need no padding at that width)
// in formats whose first plane holds one grey byte or four ARGB bytes a pixel.
void videoFrameSeeds(const QString &dir)
{
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(Zebrik::BarcodeType::QRCode);
    if (!barcode)
        return;
    barcode->setData(QByteArray("FRAME"));
    QImage picture(128, 128, QImage::Format_Grayscale8);
    picture.fill(255);
    const QImage symbol = barcode->toImage(QSizeF(116, 116)).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < symbol.height(); ++y)
        std::memcpy(picture.scanLine(y + 6) + 6, symbol.constScanLine(y), size_t(symbol.width()));

    using F = QVideoFrameFormat;
    for (const F::PixelFormat format : {F::Format_ARGB8888, F::Format_YUV420P, F::Format_NV12, F::Format_Y8}) {
        QByteArray seed;
        append<uint8_t>(seed, uint8_t(format));
        append<uint8_t>(seed, 127);
        append<uint8_t>(seed, 127);
        append<uint8_t>(seed, 0);
        append<uint32_t>(seed, 0);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const char grey = char(picture.constScanLine(y)[x]);
                if (format == F::Format_ARGB8888)
                    seed.append('\xff').append(grey).append(grey).append(grey);
                else
                    seed.append(grey);
            }
        }
        write(dir, QStringLiteral("seed%1").arg(format), seed);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    mecardSeeds(out + QStringLiteral("/mecard"));
    generatorSeeds(out + QStringLiteral("/generator"));
    imageScannerSeeds(out + QStringLiteral("/imagescanner"));
    videoFrameSeeds(out + QStringLiteral("/videoframe"));
    return 0;
}
