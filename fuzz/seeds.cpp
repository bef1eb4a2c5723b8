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

// Makes the directory on each call, so the seed functions need not prepare it. A file of the same
// name is overwritten, which lets the tool be run again over an existing corpus. If the file
// cannot be opened, that seed is left out and the caller is not told.
void write(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Two bytes per unit in the byte order of the host and no terminator, because the MeCard fuzzer
// reads its input back as QChar and takes size / 2 as the length.
QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Appends the bytes of the value as they lie in memory, the counterpart of FuzzInput::take(),
// which copies them back with memcpy. Callers name T explicitly: a plain 32 would be deduced as
// int and add four bytes instead of one, shifting every field after it.
template<typename T>
void append(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

void mecardSeeds(const QString &dir)
{
    // After the C++ escapes, the third text reads N:a\;b\:c\\d, and the last two stop right after
    // a lone backslash and a lone opening quote.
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

// The fields must be appended in the order and with the widths in which the generator fuzzer takes
// them: type, flags, two colours, width, height, ratio, then the payload. Ten types with six
// payloads each give seed0 to seed59.
void generatorSeeds(const QString &dir)
{
    const char *payloads[] = {
        "HELLO WORLD", "1234567890128", "12345678901231", "A40156B", "Zebrik \xC3\xA9\xE2\x82\xAC", "\x00\x01\x02\xFF"};
    int i = 0;
    for (uint8_t type = 0; type < 10; ++type) {
        for (const char *payload : payloads) {
            QByteArray seed;
            append<uint8_t>(seed, type);
            // Bit 0 passes the payload as text. Six payloads a type keep the parity of i equal to
            // that of the payload's position, so the second, fourth and sixth go in as text for
            // every type.
            append<uint8_t>(seed, uint8_t(i & 1));
            append<uint32_t>(seed, 0xff000000u);
            append<uint32_t>(seed, 0x80ffffffu);
            // requestedExtent() picks a special value for remainders 0 to 2 modulo 16. Here 2103 %
            // 16 is 7, giving 2103 / 7, about 300.4 pixels; the height 1403 leaves 11 and gives
            // about 200.4.
            append<uint16_t>(seed, uint16_t(300 * 7 + 3));
            append<uint16_t>(seed, uint16_t(200 * 7 + 3));
            // The fuzzer divides this by 32, so the ratio is 1.
            append<uint8_t>(seed, 32);
            seed.append(payload);
            write(dir, QStringLiteral("seed%1").arg(i++), seed);
        }
    }
}

// Every symbology with text shown and not, each quiet zone choice, a few
// module widths in millimetres and translucent colours.
void generatorPrintSeeds(const QString &dir)
{
    // The last payload holds the characters that XML reserves, which the fuzzer's check for a
    // well-formed SVG document depends on.
    const char *payloads[] = {"HELLO WORLD", "1234567890128", "12345678901231", "A40156B", "Zebrik <&>\"'"};
    int i = 0;
    for (uint8_t type = 0; type < 10; ++type) {
        for (const char *payload : payloads) {
            QByteArray seed;
            append<uint8_t>(seed, type);
            // Five payloads a type, an odd number, move the flags on from type to type: the first
            // payload gets 0, then 5, then 2.
            append<uint8_t>(seed, uint8_t(i & 7));     // text or bytes, human-readable text, centred
            append<uint8_t>(seed, uint8_t(i % 3));     // quiet zone choice
            // quietZoneModules() subtracts 4 from small values, hence the offset.
            append<uint8_t>(seed, uint8_t(4 + i % 5)); // 0 to 4 modules
            append<uint32_t>(seed, 0xc0000080u);
            append<uint32_t>(seed, 0x80ffffc8u);
            // The fuzzer subtracts 2; a result of 0 takes the branch where toImage() must return a
            // null image.
            append<uint8_t>(seed, uint8_t(2 + i % 4)); // 0 to 3 pixels per module
            // A bar height of 0 selects the default of 50 modules.
            append<int16_t>(seed, int16_t(i % 2 ? 0 : 30));
            append<uint16_t>(seed, uint16_t(300 * 7 + 3));
            append<uint16_t>(seed, uint16_t(200 * 7 + 3));
            // Kind 8 makes takeReal() read an int16_t and divide it by 1024: 338 / 1024 is about
            // 0.33 mm.
            append<uint8_t>(seed, 8); // a module width of a fraction of a millimetre
            append<int16_t>(seed, int16_t(338));
            seed.append(payload);
            write(dir, QStringLiteral("seed%1").arg(i++), seed);
        }
    }
}

// Two symbols side by side, as a grey picture and as an indexed one whose
// colour table is cut short of the indices it uses.
void imageScanAllSeeds(const QString &dir)
{
    // The width is the fuzzer's MaxSide and a multiple of 4, so rows need no padding bytes in the
    // seed.
    QImage picture(96, 48, QImage::Format_Grayscale8);
    picture.fill(255);
    const Zebrik::BarcodeType types[] = {Zebrik::BarcodeType::QRCode, Zebrik::BarcodeType::DataMatrix};
    for (int i = 0; i < 2; ++i) {
        std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(types[i]);
        if (!barcode)
            return;
        barcode->setData(QByteArray(i ? "RIGHT" : "LEFT"));
        const QImage symbol = barcode->toImage(QSizeF(44, 44)).convertToFormat(QImage::Format_Grayscale8);
        // A symbol is at most 44 pixels a side, so the two fill at most columns 2 to 45 and 50 to
        // 93, leaving white between and around them.
        for (int y = 0; y < symbol.height() && y + 2 < picture.height(); ++y)
            std::memcpy(picture.scanLine(y + 2) + 2 + 48 * i, symbol.constScanLine(y),
                        size_t(qMin(44, symbol.width())));
    }
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_Indexed8}) {
        const bool indexed = format == QImage::Format_Indexed8;
        QByteArray seed;
        append<uint8_t>(seed, uint8_t(format));
        append<uint8_t>(seed, uint8_t(picture.width() - 1));
        append<uint8_t>(seed, uint8_t(picture.height() - 1));
        append<uint8_t>(seed, 0);
        append<uint32_t>(seed, 0);
        // Indexed: white at 0, nothing for the dark index 200.
        append<uint8_t>(seed, indexed ? 1 : 0);
        // The fuzzer reads table entries between the count and the pixels, and for indexed formats
        // only; written for the grey picture, this would shift its pixels by four bytes.
        if (indexed)
            append<uint32_t>(seed, 0xffffffffu);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const uchar grey = picture.constScanLine(y)[x];
                seed.append(char(indexed ? (grey < 128 ? 200 : 0) : grey));
            }
        }
        write(dir, QStringLiteral("seed%1").arg(int(format)), seed);
    }
}

// One input for each entry point of the tool's input handling: a choice
// byte, then the input (for the print options, arguments split by NUL).
void toolInputSeeds(const QString &dir)
{
    // The choice byte equals the case that the fuzzer selects with choice % 4: 0 hexadecimal, 1
    // print options, 2 symbology name, 3 escaping.
    const auto seed = [](char choice, const QList<QByteArray> &parts) {
        return QByteArray(1, choice) + parts.join('\0');
    };
    const QByteArray seeds[] = {
        seed(0, {"48 65 6c 6C\n6f"}),
        seed(0, {"4g"}),
        seed(1, {"--scale", "3", "--quiet-zone", "standard", "--text"}),
        seed(1, {"--quiet-zone=12", "--scale=1000"}),
        seed(2, {"EAN-13"}),
        seed(2, {"Interleaved 2 of 5"}),
        seed(3, {"line\nbreak\ttab\\\r"}),
    };
    int i = 0;
    for (const QByteArray &bytes : seeds)
        write(dir, QStringLiteral("seed%1").arg(i++), bytes);
}

void imageScannerSeeds(const QString &dir)
{
    const Zebrik::BarcodeType types[] = {Zebrik::BarcodeType::QRCode, Zebrik::BarcodeType::Code128,
                                         Zebrik::BarcodeType::Aztec, Zebrik::BarcodeType::EAN13};
    // Paired with types by index, so both arrays must keep the same length and order.
    const char *payloads[] = {"SEED", "SEED128", "AZTEC", "5901234123457"};
    for (int i = 0; i < 4; ++i) {
        std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(types[i]);
        if (!barcode)
            continue;
        barcode->setData(QByteArray(payloads[i]));
        // Both sides stay within the 1 to 200 pixels that the scanner fuzzer can express as a byte
        // holding the side less one.
        const QImage image = barcode->toImage(QSizeF(200, 120)).convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull())
            continue;
        QByteArray seed;
        append<uint8_t>(seed, uint8_t(QImage::Format_Grayscale8));
        append<uint8_t>(seed, uint8_t(image.width() - 1));
        append<uint8_t>(seed, uint8_t(image.height() - 1));
        append<uint8_t>(seed, 0);
        append<uint32_t>(seed, 0);
        // Must agree with bytesPerLine in FuzzPixels for 8-bit pixels and no extra stride, or the
        // rows would slant: a width of 190 gives 192.
        const int stride = (image.width() + 3) & ~3;
        for (int y = 0; y < image.height(); ++y) {
            // Takes only the visible pixels and pads with white, so the seed does not depend on
            // what QImage holds at the end of a row.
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
    // The symbol is at most 116 pixels a side, so it ends by pixel 122 of 128 and keeps a white
    // border of at least 6.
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
                // Alpha comes first in memory for this format; 0xff makes the pixel opaque.
                if (format == F::Format_ARGB8888)
                    seed.append('\xff').append(grey).append(grey).append(grey);
                else
                    seed.append(grey);
            }
        }
        write(dir, QStringLiteral("seed%1").arg(format), seed);
    }

    // The NV12 frame read through a region of interest, through scanFrame():
    // its left half, then one whose left is NaN (the whole frame).
    const auto realSeed = [](QByteArray &seed, uint8_t kind, int16_t value) {
        append<uint8_t>(seed, kind);
        if (kind >= 8)
            append<int16_t>(seed, value);
    };
    for (const bool nan : {false, true}) {
        QByteArray seed;
        append<uint8_t>(seed, uint8_t(F::Format_NV12));
        append<uint8_t>(seed, 127);
        append<uint8_t>(seed, 127);
        append<uint8_t>(seed, uint8_t(4 | 8));
        append<uint32_t>(seed, 0);
        // Read by takeReal(), the four numbers are 0 or NaN, 0, 512 / 1024 = 0.5 and 1024 / 1024 =
        // 1: the left half as fractions of the frame.
        realSeed(seed, nan ? 0 : 8, 0);
        realSeed(seed, 8, 0);
        realSeed(seed, 8, 512);
        realSeed(seed, 8, 1024);
        for (int y = 0; y < picture.height(); ++y)
            seed.append(reinterpret_cast<const char *>(picture.constScanLine(y)), picture.width());
        write(dir, QStringLiteral("region%1").arg(nan ? "nan" : "left"), seed);
    }
}

} // namespace

// Each subdirectory bears the name of its fuzzer's source without the _fuzzer ending. No
// QGuiApplication is created, so a seed function that turns on human-readable text before
// toImage() would need one added here, because that text is drawn with a font.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    mecardSeeds(out + QStringLiteral("/mecard"));
    generatorSeeds(out + QStringLiteral("/generator"));
    generatorPrintSeeds(out + QStringLiteral("/generatorprint"));
    imageScanAllSeeds(out + QStringLiteral("/imagescanall"));
    toolInputSeeds(out + QStringLiteral("/toolinput"));
    imageScannerSeeds(out + QStringLiteral("/imagescanner"));
    videoFrameSeeds(out + QStringLiteral("/videoframe"));
    return 0;
}
