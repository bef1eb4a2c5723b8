// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The luminance copy that the read passes share must be the one zxing-cpp
// makes for itself, or sharing it would change what is read.
#include <still/readpasses_p.h>

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <vector>

using namespace Zebrik;

namespace {

int bt601(int red, int green, int blue)
{
    return (306 * red + 601 * green + 117 * blue + 0x200) >> 10;
}

// A random colour of luminance @p luminance.
std::array<uint8_t, 3> colourOf(QRandomGenerator &random, int luminance)
{
    for (;;) {
        const int r = int(random.bounded(256)), g = int(random.bounded(256)), b = int(random.bounded(256));
        if (bt601(r, g, b) == luminance)
            return {uint8_t(r), uint8_t(g), uint8_t(b)};
    }
}

} // namespace

class tst_ReadPasses : public QObject
{
    Q_OBJECT

private slots:
    void luminanceCopyReadsAsTheReaderSees();
    void luminanceOfStridedGrey();
};

void tst_ReadPasses::luminanceCopyReadsAsTheReaderSees()
{
    // A QR Code whose dark and light colours differ in luminance by just
    // about what the reader needs to see it (40 levels at 60 for this small
    // picture), in random hues: a copy one level off in either colour reads
    // where the reader's own conversion does not, or the other way round.
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(4);
    const ZXing::BitMatrix modules = writer.encode(L"HELLO", 0, 0);
    const int scale = 4, width = modules.width() * scale, height = modules.height() * scale;
    QRandomGenerator random(2026);
    int read = 0, unread = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const auto dark = colourOf(random, 60);
        const auto light = colourOf(random, 60 + 38 + trial % 4);
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto &colour = modules.get(x / scale, y / scale) ? dark : light;
                std::copy(colour.begin(), colour.end(), pixels.begin() + (y * width + x) * 3);
            }
        }
        const ZXing::ImageView rgb(pixels.data(), width, height, ZXingCompat::ImageFormat::RGB);
        const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(rgb);
        QCOMPARE(luminance.view.format(), ZXingCompat::ImageFormat::Lum);
        ZXing::ReaderOptions options;
        options.setFormats(ZXing::BarcodeFormat::QRCode);
        options.setIsPure(true);
        const bool byReader = ZXing::ReadBarcode(rgb, options).isValid();
        QCOMPARE(ZXing::ReadBarcode(luminance.view, options).isValid(), byReader);
        ++(byReader ? read : unread);
    }
    // Both sides of the reader's edge were tried.
    QVERIFY(read > 0);
    QVERIFY(unread > 0);
}

void tst_ReadPasses::luminanceOfStridedGrey()
{
    // Grey samples two bytes apart (the high bytes of 16-bit samples) and a
    // dense grey view, which is read in place.
    const std::vector<uint8_t> samples = {0, 10, 0, 20, 0, 30, 9, 9, 0, 40, 0, 50, 0, 60, 9, 9};
    const ZXing::ImageView strided(samples.data() + 1, 3, 2, ZXingCompat::ImageFormat::Lum, 8, 2);
    const ReadPasses::Luminance copy = ReadPasses::denseLuminance(strided);
    QCOMPARE(copy.copy, std::vector<uint8_t>({10, 20, 30, 40, 50, 60}));
    QCOMPARE(copy.view.pixStride(), 1);
    QCOMPARE(copy.view.rowStride(), 3);

    const ZXing::ImageView dense(samples.data(), 4, 4, ZXingCompat::ImageFormat::Lum);
    const ReadPasses::Luminance same = ReadPasses::denseLuminance(dense);
    QVERIFY(same.copy.empty());
    QCOMPARE(same.view.data(0, 0), samples.data());
}

QTEST_MAIN(tst_ReadPasses)
#include "tst_readpasses.moc"
