// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbolimage.h"

#include <Zebrik/imagescanner.h>
#include <still/imagescanner_p.h>
#include <still/premultiplied_p.h>

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <qrencode.h>

#include <cstring>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(QImage::Format)
Q_DECLARE_METATYPE(ZXing::ImageFormat)

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

const QString qrText = QStringLiteral("Zebrik still scanner");

// Colour pairs whose contrast shows only when the channels are read in the
// right order: read with the wrong layout, the picture goes flat or inverted.
struct Colours
{
    QColor foreground;
    QColor background;
};
const Colours blackOnWhite{Qt::black, Qt::white};
// Flat when 32-bit BGRA bytes are read as ARGB.
const Colours darkRedOnGreen{QColor(120, 0, 0), QColor(0, 228, 0)};
// Inverted when red and blue trade places.
const Colours blueOnRed{QColor(0, 0, 255), QColor(255, 0, 0)};

SymbolLayout qrLayout(const Colours &colours = blackOnWhite)
{
    SymbolLayout layout;
    layout.origin = QPoint(60, 30);
    layout.canvas = QSize(260, 220);
    layout.foreground = colours.foreground;
    layout.background = colours.background;
    return layout;
}

const ZXing::BitMatrix &qrModules()
{
    static const ZXing::BitMatrix modules = writeModules(ZXing::BarcodeFormat::QRCode, qrText.toStdWString());
    return modules;
}

QImage qrImage(const Colours &colours = blackOnWhite)
{
    return paintModules(qrModules(), qrLayout(colours));
}

ZXing::Result readWithLayout(const QImage &image, ZXing::ImageFormat layout)
{
    return ZXing::ReadBarcode(
        ZXing::ImageView(image.constBits(), image.width(), image.height(), layout, int(image.bytesPerLine())),
        ZXing::ReaderOptions());
}

// A Micro QR Code from libqrencode, dark modules black, two-module quiet zone.
QImage microQrImage(const char *text)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeStringMQR(text, 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    const int scale = 6, quiet = 2;
    QImage image((code->width + 2 * quiet) * scale, (code->width + 2 * quiet) * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
        }
    }
    return image;
}

// @p image turned by @p degrees on a white canvas with a 20-pixel margin.
QImage turnedOnWhite(const QImage &image, qreal degrees)
{
    const QImage turned =
        image.convertToFormat(QImage::Format_RGB32).transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    QImage canvas(turned.size() + QSize(40, 40), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter(&canvas).drawImage(20, 20, turned);
    return canvas;
}

// Every premultiplied QImage format of Qt 6.4.
struct NamedFormat
{
    QImage::Format format;
    const char *name;
};
const NamedFormat premultipliedFormats[] = {
    {QImage::Format_ARGB32_Premultiplied, "ARGB32_Premultiplied"},
    {QImage::Format_ARGB8565_Premultiplied, "ARGB8565_Premultiplied"},
    {QImage::Format_ARGB6666_Premultiplied, "ARGB6666_Premultiplied"},
    {QImage::Format_ARGB8555_Premultiplied, "ARGB8555_Premultiplied"},
    {QImage::Format_ARGB4444_Premultiplied, "ARGB4444_Premultiplied"},
    {QImage::Format_RGBA8888_Premultiplied, "RGBA8888_Premultiplied"},
    {QImage::Format_A2BGR30_Premultiplied, "A2BGR30_Premultiplied"},
    {QImage::Format_A2RGB30_Premultiplied, "A2RGB30_Premultiplied"},
    {QImage::Format_RGBA64_Premultiplied, "RGBA64_Premultiplied"},
    {QImage::Format_RGBA16FPx4_Premultiplied, "RGBA16FPx4_Premultiplied"},
    {QImage::Format_RGBA32FPx4_Premultiplied, "RGBA32FPx4_Premultiplied"},
};

// The bytes of pixel (@p x, @p y).
QByteArray pixelBytes(const QImage &image, int x, int y)
{
    const int size = image.depth() / 8;
    return QByteArray(reinterpret_cast<const char *>(image.constScanLine(y)) + x * size, size);
}

} // namespace

class tst_ImageScanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyImageFormat_data();
    void everyImageFormat();
    void premultipliedColourAboveAlpha_data();
    void premultipliedColourAboveAlpha();
    void premultipliedMatchesQtOnValidPixels_data();
    void premultipliedMatchesQtOnValidPixels();
    void premultipliedNoise_data();
    void premultipliedNoise();
    void grayscale16ReadsTheHighByte();
    void shortColourTable_data();
    void shortColourTable();
    void unreadableImages_data();
    void unreadableImages();
    void microQrCodeHasNoFormatName();
    void damagedFinderPatternReadsNothing_data();
    void damagedFinderPatternReadsNothing();
    void requestRestrictsFormats();
    void dataBar_data();
    void dataBar();
    void dataBarQuarterTurns_data();
    void dataBarQuarterTurns();
    void dataBarAndAnotherSymbol_data();
    void dataBarAndAnotherSymbol();

private:
    ScanResult m_reference;
};

void tst_ImageScanner::initTestCase()
{
    m_reference = ImageScanner::scan(qrImage());
    QCOMPARE(m_reference.text(), qrText);
    QCOMPARE(m_reference.format(), Format::QRCode);
    // In the image's own pixel coordinates, around the painted modules.
    const QRect painted = symbolRect(qrModules(), qrLayout());
    const QRect found = m_reference.boundingRect();
    QVERIFY2(
        qAbs(found.left() - painted.left()) <= 2 && qAbs(found.top() - painted.top()) <= 2
            && qAbs(found.right() - painted.right()) <= 2 && qAbs(found.bottom() - painted.bottom()) <= 2,
        qPrintable(
            QStringLiteral("found %1,%2 %3x%4").arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height())));
}

void tst_ImageScanner::everyImageFormat_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    // A layout under which the same bytes must not decode: proves the
    // colours tell a wrong channel order apart. 0 for converted formats.
    QTest::addColumn<ZXing::ImageFormat>("wrongLayout");

    const auto row = [](const char *name, QImage::Format format, const Colours &colours,
                        ZXing::ImageFormat wrongLayout = ZXing::ImageFormat::None) {
        QTest::newRow(name) << format << colours.foreground << colours.background << wrongLayout;
    };
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    const ZXing::ImageFormat notNative32 =
        littleEndian ? ZXingCompat::ImageFormat::ARGB : ZXingCompat::ImageFormat::BGRA;

    // Read in place.
    row("RGB32", QImage::Format_RGB32, darkRedOnGreen, notNative32);
    row("ARGB32", QImage::Format_ARGB32, darkRedOnGreen, notNative32);
    row("ARGB32_Premultiplied", QImage::Format_ARGB32_Premultiplied, darkRedOnGreen, notNative32);
    row("RGB888", QImage::Format_RGB888, blueOnRed, ZXingCompat::ImageFormat::BGR);
    row("BGR888", QImage::Format_BGR888, blueOnRed, ZXingCompat::ImageFormat::RGB);
    row("RGBX8888", QImage::Format_RGBX8888, blueOnRed, ZXingCompat::ImageFormat::BGRA);
    row("RGBA8888", QImage::Format_RGBA8888, blueOnRed, ZXingCompat::ImageFormat::BGRA);
    row("RGBA8888_Premultiplied", QImage::Format_RGBA8888_Premultiplied, blueOnRed, ZXingCompat::ImageFormat::BGRA);
    row("Grayscale8", QImage::Format_Grayscale8, blueOnRed);
    row("Grayscale16", QImage::Format_Grayscale16, blueOnRed);
    // Read through an 8-bit grey copy.
    row("Indexed8", QImage::Format_Indexed8, blueOnRed);
    row("Mono", QImage::Format_Mono, blackOnWhite);
    row("MonoLSB", QImage::Format_MonoLSB, blackOnWhite);
    row("RGB16", QImage::Format_RGB16, blueOnRed);
    row("RGB555", QImage::Format_RGB555, blueOnRed);
    row("RGB444", QImage::Format_RGB444, blueOnRed);
    row("RGB666", QImage::Format_RGB666, blueOnRed);
    row("ARGB8565_Premultiplied", QImage::Format_ARGB8565_Premultiplied, blueOnRed);
    row("RGB30", QImage::Format_RGB30, blueOnRed);
    row("BGR30", QImage::Format_BGR30, blueOnRed);
    row("A2RGB30_Premultiplied", QImage::Format_A2RGB30_Premultiplied, blueOnRed);
    row("RGBX64", QImage::Format_RGBX64, blueOnRed);
    row("RGBA64", QImage::Format_RGBA64, blueOnRed);
    row("RGBA32FPx4", QImage::Format_RGBA32FPx4, blueOnRed);
    // Read through what they show over black.
    row("ARGB6666_Premultiplied", QImage::Format_ARGB6666_Premultiplied, blueOnRed);
    row("ARGB8555_Premultiplied", QImage::Format_ARGB8555_Premultiplied, blueOnRed);
    row("ARGB4444_Premultiplied", QImage::Format_ARGB4444_Premultiplied, blueOnRed);
    row("A2BGR30_Premultiplied", QImage::Format_A2BGR30_Premultiplied, blueOnRed);
    row("RGBA64_Premultiplied", QImage::Format_RGBA64_Premultiplied, blueOnRed);
    row("RGBA16FPx4_Premultiplied", QImage::Format_RGBA16FPx4_Premultiplied, blueOnRed);
    row("RGBA32FPx4_Premultiplied", QImage::Format_RGBA32FPx4_Premultiplied, blueOnRed);
}

void tst_ImageScanner::premultipliedColourAboveAlpha_data()
{
    QTest::addColumn<QImage::Format>("format");
    for (const NamedFormat &format : premultipliedFormats)
        QTest::newRow(format.name) << format.format;
}

// The light modules keep full colour with their alpha cleared, a value no
// premultiplied colour can have: over black they show white, and the symbol
// reads as before. Unpremultiplying them (colour / 0) reads garbage.
void tst_ImageScanner::premultipliedColourAboveAlpha()
{
    QFETCH(QImage::Format, format);
    QImage image = qrImage().convertToFormat(format);
    QCOMPARE(image.format(), format);
    // Opaque black holds alpha bits only; a transparent pixel is all zeros.
    QImage black(1, 1, format);
    black.fill(Qt::black);
    QImage transparent(1, 1, format);
    transparent.fill(Qt::transparent);
    const QByteArray alphaMask = pixelBytes(black, 0, 0);
    QVERIFY(pixelBytes(transparent, 0, 0).count('\0') == alphaMask.size());
    QVERIFY(alphaMask.count('\0') < alphaMask.size());

    const int size = image.depth() / 8;
    int cleared = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                continue;
            uchar *pixel = image.scanLine(y) + x * size;
            for (int i = 0; i < size; ++i)
                pixel[i] &= uchar(~alphaMask.at(i));
            ++cleared;
        }
    }
    QVERIFY(cleared > image.width() * image.height() / 2);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    const ScanResult result = ImageScanner::scan(image);
    QCOMPARE(result.text(), m_reference.text());
    QCOMPARE(result.boundingRect(), m_reference.boundingRect());
}

void tst_ImageScanner::premultipliedMatchesQtOnValidPixels_data()
{
    premultipliedColourAboveAlpha_data();
}

// On the colours a premultiplied format holds when Qt converts to it,
// reading it over black gives the colour channels of Qt's own premultiplied
// ARGB32 copy. Rounded to 5 or 6 bits a channel can come out a little
// above alpha; Qt's copy clamps it to alpha, ours keeps it.
void tst_ImageScanner::premultipliedMatchesQtOnValidPixels()
{
    QFETCH(QImage::Format, format);
    QImage straight(97, 61, QImage::Format_ARGB32);
    QRandomGenerator random{quint32(format)};
    for (int y = 0; y < straight.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            line[x] = random.generate();
    }
    const QImage image = straight.convertToFormat(format);
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shown = shownOverBlack(image);
    QCOMPARE(shown.format(), QImage::Format_RGB888);
    QCOMPARE(shown.size(), image.size());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const uchar *got = shown.constScanLine(y) + 3 * x;
            const int channels[3][2] = {{got[0], qRed(want)}, {got[1], qGreen(want)}, {got[2], qBlue(want)}};
            for (const auto &channel : channels) {
                if (qAbs(qMin(channel[0], qAlpha(want)) - channel[1]) > 1 || channel[0] > qAlpha(want) + 8)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 %4 %5 over black, Qt has %6")
                                         .arg(x)
                                         .arg(y)
                                         .arg(got[0])
                                         .arg(got[1])
                                         .arg(got[2])
                                         .arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }
    QVERIFY(shownOverBlack(straight).isNull());
}

void tst_ImageScanner::premultipliedNoise_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bytesPerLine"); // 0: the least, 32-bit aligned

    // As a fuzzer found it: Qt 6.4 crashed converting this to Grayscale8.
    QTest::newRow("RGBA64_Premultiplied 58x98, 468-byte rows")
        << QImage::Format_RGBA64_Premultiplied << 58 << 98 << 468;
    for (const NamedFormat &format : premultipliedFormats) {
        for (const QSize size : {QSize(1, 1), QSize(33, 7), QSize(200, 150)})
            QTest::addRow("%s %dx%d", format.name, size.width(), size.height())
                << format.format << size.width() << size.height() << 0;
    }
}

// Arbitrary bytes over caller memory, colour above alpha in most pixels:
// read without a crash or a read outside the picture (run under ASan), and
// no symbol in the noise.
void tst_ImageScanner::premultipliedNoise()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bytesPerLine);
    if (bytesPerLine == 0)
        bytesPerLine = ((width * QImage(1, 1, format).depth() + 7) / 8 + 3) & ~3;
    for (quint32 seed : {1u, 2u, 3u}) {
        std::vector<quint32> words((size_t(bytesPerLine) * size_t(height) + 3) / 4);
        QRandomGenerator(seed).fillRange(words.data(), qsizetype(words.size()));
        const QImage image(reinterpret_cast<const uchar *>(words.data()), width, height, bytesPerLine, format);
        QCOMPARE(image.format(), format);
        QCOMPARE(ImageScanner::scan(image), ScanResult());
        const QImage shown = shownOverBlack(image);
        QCOMPARE(shown.size(), image.size());
    }
}

void tst_ImageScanner::everyImageFormat()
{
    QFETCH(QImage::Format, format);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(ZXing::ImageFormat, wrongLayout);

    const QImage image = qrImage({foreground, background}).convertToFormat(format);
    QCOMPARE(image.format(), format);
    if (wrongLayout != ZXing::ImageFormat::None)
        QVERIFY(!readWithLayout(image, wrongLayout).isValid());

    const ScanResult result = ImageScanner::scan(image);
    QCOMPARE(result.text(), m_reference.text());
    QCOMPARE(result.format(), m_reference.format());
    QCOMPARE(result.boundingRect(), m_reference.boundingRect());
}

void tst_ImageScanner::shortColourTable_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<int>("dark");
    QTest::addColumn<int>("light");
    // Qt's conversion to RGB32 shows an Indexed8 picture without a colour
    // table as grey levels, a missing Indexed8 entry as opaque black, and
    // missing mono entries as black then white.
    QTest::newRow("Indexed8 without colour table") << QImage::Format_Indexed8 << QList<QRgb>() << 0 << 255;
    QTest::newRow("Indexed8, dark index past the table")
        << QImage::Format_Indexed8 << QList<QRgb>{qRgb(255, 255, 255)} << 200 << 0;
    QTest::newRow("Indexed8, highest index past the table")
        << QImage::Format_Indexed8 << QList<QRgb>{qRgb(250, 250, 250), qRgb(90, 90, 90)} << 255 << 0;
    QTest::newRow("Mono without colour table") << QImage::Format_Mono << QList<QRgb>() << 0 << 1;
    QTest::newRow("Mono, light index past the table") << QImage::Format_Mono << QList<QRgb>{qRgb(0, 0, 90)} << 0 << 1;
    QTest::newRow("MonoLSB, light index past the table")
        << QImage::Format_MonoLSB << QList<QRgb>{qRgb(0, 0, 90)} << 0 << 1;
}

// An indexed picture whose colour table is shorter than the indices it uses
// is one Qt lets a caller build: it reads as Qt's conversion to RGB32 shows
// it, without reading past the table (which the sanitizer build would
// report), and the caller's picture keeps its table.
void tst_ImageScanner::shortColourTable()
{
    QFETCH(QImage::Format, format);
    QFETCH(QList<QRgb>, colours);
    QFETCH(int, dark);
    QFETCH(int, light);

    const QImage grey = qrImage().convertToFormat(QImage::Format_Grayscale8);
    QImage image(grey.size(), format);
    image.setColorTable(colours);
    for (int y = 0; y < grey.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            const int index = grey.constScanLine(y)[x] < 128 ? dark : light;
            if (format == QImage::Format_Indexed8)
                line[x] = uchar(index);
            else if (format == QImage::Format_Mono)
                line[x / 8] = uchar((line[x / 8] & ~(0x80 >> (x % 8))) | (index << (7 - x % 8)));
            else
                line[x / 8] = uchar((line[x / 8] & ~(1 << (x % 8))) | (index << (x % 8)));
        }
    }
    QCOMPARE(image.colorTable(), colours);

    const ScanResult result = ImageScanner::scan(image);
    QCOMPARE(result.text(), qrText);
    QCOMPARE(result.boundingRect(), m_reference.boundingRect());
    QCOMPARE(ImageScanner::scanAll(image).size(), 1);

    // The luminance the reader gets is that of Qt's RGB32 picture.
    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(readerLuminance(image), readerLuminance(shown));
    QCOMPARE(image.colorTable(), colours);
}

void tst_ImageScanner::grayscale16ReadsTheHighByte()
{
    const QImage grey = qrImage().convertToFormat(QImage::Format_Grayscale8);
    // Each sample holds its grey level in one byte and zero in the other.
    const auto sixteenBit = [&grey](int shift) {
        QImage image(grey.size(), QImage::Format_Grayscale16);
        for (int y = 0; y < grey.height(); ++y) {
            const uchar *in = grey.constScanLine(y);
            auto *out = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < grey.width(); ++x)
                out[x] = quint16(in[x] << shift);
        }
        return image;
    };
    QCOMPARE(ImageScanner::scan(sixteenBit(8)), m_reference);
    QVERIFY(!ImageScanner::scan(sixteenBit(0)).hasContent());
}

void tst_ImageScanner::unreadableImages_data()
{
    QTest::addColumn<QImage>("image");

    QTest::newRow("null") << QImage();
    // The alpha channel holds the grey levels of a readable symbol.
    const QImage grey = qrImage().convertToFormat(QImage::Format_Grayscale8);
    QImage alpha(grey.size(), QImage::Format_Alpha8);
    for (int y = 0; y < grey.height(); ++y)
        memcpy(alpha.scanLine(y), grey.constScanLine(y), size_t(grey.width()));
    QVERIFY(readWithLayout(alpha, ZXingCompat::ImageFormat::Lum).isValid());
    QTest::newRow("Alpha8 showing a symbol") << alpha;

    const auto filled = [](int width, int height, QImage::Format format, Qt::GlobalColor colour) {
        QImage image(width, height, format);
        image.fill(colour);
        return image;
    };
    QTest::newRow("1x1 white") << filled(1, 1, QImage::Format_Grayscale8, Qt::white);
    QTest::newRow("1x1 black, converted format") << filled(1, 1, QImage::Format_RGB16, Qt::black);
    QTest::newRow("20000x1 strip") << filled(20000, 1, QImage::Format_RGB32, Qt::black);
    QTest::newRow("1x20000 strip") << filled(1, 20000, QImage::Format_RGB32, Qt::white);
    // zxing-cpp 1.4's Aztec detector throws std::out_of_range on this
    // picture: eleven black pixels, then white.
    QImage tiny = filled(6, 5, QImage::Format_Grayscale8, Qt::white);
    std::memset(tiny.scanLine(0), 0, 6);
    std::memset(tiny.scanLine(1), 0, 5);
    QTest::newRow("6x5 that makes the reader throw") << tiny;
    // 400 million pixels, over the read limit: not read, although it shows
    // a QR Code that the reader would find after some ten seconds.
    QImage huge = filled(20000, 20000, QImage::Format_Mono, Qt::white);
    const QImage qr = qrImage();
    QPainter(&huge).drawImage(QRect(QPoint(100, 100), qr.size() * (8000 / qr.width())), qr);
    QTest::newRow("20000x20000 with a QR Code") << huge;
}

void tst_ImageScanner::unreadableImages()
{
    QFETCH(QImage, image);
    QVERIFY(!readBarcode(image, {}).isValid());
    QCOMPARE(ImageScanner::scan(image), ScanResult());
}

void tst_ImageScanner::microQrCodeHasNoFormatName()
{
    const QImage image = microQrImage("ZEBRIK 7");
    QVERIFY(!image.isNull());
    const ScanResult result = ImageScanner::scan(image);
    QVERIFY(result.hasContent());
    QCOMPARE(result.text(), QStringLiteral("ZEBRIK 7"));
    QCOMPARE(result.format(), Format::NoFormat);
}

void tst_ImageScanner::damagedFinderPatternReadsNothing_data()
{
    QTest::addColumn<QImage>("image");

    // A finder pattern of one pixel per module whose centre is damaged, as a
    // fuzzer left it: zxing-cpp 1.4's general Micro QR Code detector asserts
    // on it and aborts the process.
    const QImage fixture(QFINDTESTDATA("data/finder-pattern-damaged.png"));
    QTest::newRow("as found") << fixture;
    QTest::newRow("RGB32") << fixture.convertToFormat(QImage::Format_RGB32);
    QImage canvas(64, 64, QImage::Format_Grayscale8);
    canvas.fill(Qt::white);
    QPainter(&canvas).drawImage(20, 20, fixture);
    QTest::newRow("on a white canvas") << canvas;
}

void tst_ImageScanner::damagedFinderPatternReadsNothing()
{
    QFETCH(QImage, image);
    QVERIFY(!image.isNull());
    QCOMPARE(ImageScanner::scan(image), ScanResult());
}

void tst_ImageScanner::requestRestrictsFormats()
{
    SymbolLayout layout;
    layout.moduleSize = 3;
    const QImage ean13 = paintModules(writeModules(ZXing::BarcodeFormat::EAN13, L"590123412345"), layout);

    QVERIFY(!ImageScanner::scan(ean13, Format::QRCode).hasContent());
    const ScanResult any = ImageScanner::scan(ean13);
    QCOMPARE(any.text(), QStringLiteral("5901234123457"));
    QCOMPARE(any.format(), Format::EAN13);
    QCOMPARE(ImageScanner::scan(ean13, Format::QRCode | Format::EAN13), any);
}

void tst_ImageScanner::dataBar_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<Format::BarcodeFormats>("request");
    QTest::addColumn<Format::BarcodeFormat>("format");

    // Made with zint (types 29 and 31, one pixel per module), then rotated,
    // sheared and put in perspective until zxing-cpp 1.4's row scanner
    // aborted on them in its duplicate check of DataBar candidates.
    const Format::BarcodeFormats any;
    const char *const dataBar[] = {"databar-keystone-rotated", "databar-keystone-rotated-unsmoothed",
                                   "databar-keystone-sheared"};
    for (const char *name : dataBar) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << 0.0 << any << Format::DataBar;
        QTest::addRow("%s, DataBar requested", name)
            << QString::fromLatin1(name) << 0.0 << Format::BarcodeFormats(Format::DataBar) << Format::DataBar;
    }
    const char *const expanded[] = {"databar-expanded-keystone", "databar-expanded-keystone-rotated",
                                    "databar-expanded-keystone-sheared"};
    for (const char *name : expanded) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << 0.0 << any << Format::DataBarExpanded;
        QTest::addRow("%s, with QR Code requested", name)
            << QString::fromLatin1(name) << 0.0 << (Format::DataBarExpanded | Format::QRCode)
            << Format::DataBarExpanded;
    }
    // Stacked symbols (zint types 79, 80 and 81), turned a few degrees.
    for (qreal degrees : {0.0, 3.0, -3.0}) {
        QTest::addRow("stacked, %g degrees", degrees)
            << QStringLiteral("databar-stacked") << degrees << any << Format::DataBar;
        QTest::addRow("stacked omnidirectional, %g degrees", degrees)
            << QStringLiteral("databar-stacked-omnidirectional") << degrees << any << Format::DataBar;
        QTest::addRow("expanded stacked, %g degrees", degrees)
            << QStringLiteral("databar-expanded-stacked") << degrees << any << Format::DataBarExpanded;
    }
}

void tst_ImageScanner::dataBar()
{
    QFETCH(QString, file);
    QFETCH(qreal, rotation);
    QFETCH(Format::BarcodeFormats, request);
    QFETCH(Format::BarcodeFormat, format);

    QImage image(QFINDTESTDATA(QStringLiteral("data/%1.png").arg(file)));
    QVERIFY(!image.isNull());
    if (rotation != 0)
        image = turnedOnWhite(image, rotation);

    const ScanResult result = ImageScanner::scan(image, request);
    QCOMPARE(result.format(), format);
    QCOMPARE(result.text(),
             format == Format::DataBar ? QStringLiteral("09501101530010")
                                       : QStringLiteral("(01)98898765432106(3202)012345(15)991231"));
    QVERIFY(QRect(QPoint(0, 0), image.size()).contains(result.boundingRect()));
}

// DataBar symbols in quarter turns, away from the middle of a larger
// picture, read in the pass of their own: found, and placed where they are.
// (Not DataBar Expanded Stacked: zxing-cpp 1.4 itself reports its rows'
// ends far off along them.)
void tst_ImageScanner::dataBarQuarterTurns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<Format::BarcodeFormat>("format");

    for (int degrees : {0, 90, 180, 270}) {
        QTest::addRow("stacked omnidirectional, %d degrees", degrees)
            << QStringLiteral("databar-stacked-omnidirectional") << degrees << Format::DataBar;
        QTest::addRow("expanded, %d degrees", degrees)
            << QStringLiteral("databar-expanded-keystone") << degrees << Format::DataBarExpanded;
    }
}

void tst_ImageScanner::dataBarQuarterTurns()
{
    QFETCH(QString, file);
    QFETCH(int, degrees);
    QFETCH(Format::BarcodeFormat, format);

    const QImage symbol = QImage(QFINDTESTDATA(QStringLiteral("data/%1.png").arg(file)))
                              .convertToFormat(QImage::Format_RGB32)
                              .transformed(QTransform().rotate(degrees));
    QVERIFY(!symbol.isNull());
    QImage picture(symbol.width() * 3, symbol.height() * 2 + 31, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QRect placed(QPoint(2 * symbol.width() - 7, symbol.height() + 23), symbol.size());
    QPainter(&picture).drawImage(placed.topLeft(), symbol);

    for (const ScanResult &result : {ImageScanner::scan(picture), ImageScanner::scanAll(picture).value(0)}) {
        QCOMPARE(result.format(), format);
        QCOMPARE(result.text(),
                 format == Format::DataBar ? QStringLiteral("09501101530010")
                                           : QStringLiteral("(01)98898765432106(3202)012345(15)991231"));
        QVERIFY2(placed.contains(result.boundingRect()),
                 qPrintable(QStringLiteral("symbol at %1,%2 %3x%4, read at %5,%6 %7x%8")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(result.boundingRect().x())
                                .arg(result.boundingRect().y())
                                .arg(result.boundingRect().width())
                                .arg(result.boundingRect().height())));
    }
}

// A DataBar symbol above a symbol of another format. The empty request's
// first pass reads both formats at once; scan() still gives the other
// symbol, which the other formats' own pass, run before DataBar's, found
// first; scanAll() gives both.
void tst_ImageScanner::dataBarAndAnotherSymbol_data()
{
    QTest::addColumn<int>("format"); // ZXing::BarcodeFormat
    QTest::addColumn<QString>("text");
    QTest::addColumn<Format::BarcodeFormat>("expected");

    QTest::newRow("EAN-13") << int(ZXing::BarcodeFormat::EAN13) << QStringLiteral("5901234123457") << Format::EAN13;
    QTest::newRow("Code 128") << int(ZXing::BarcodeFormat::Code128) << QStringLiteral("ZEBRIK-128") << Format::Code128;
    QTest::newRow("QR Code") << int(ZXing::BarcodeFormat::QRCode) << qrText << Format::QRCode;
}

void tst_ImageScanner::dataBarAndAnotherSymbol()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(Format::BarcodeFormat, expected);

    const QImage dataBar = QImage(QFINDTESTDATA("data/databar-stacked-omnidirectional.png"));
    QVERIFY(!dataBar.isNull());
    SymbolLayout layout;
    layout.origin = QPoint(40, dataBar.height() + 80); // below the DataBar symbol
    layout.canvas = QSize(760, layout.origin.y() + 200);
    const QImage picture = [&] {
        QImage painted = paintModules(writeModules(ZXing::BarcodeFormat(format), text.toStdWString()), layout)
                             .convertToFormat(QImage::Format_RGB32);
        QPainter(&painted).drawImage(30, 40, dataBar);
        return painted;
    }();

    const ScanResult first = ImageScanner::scan(picture);
    QCOMPARE(first.format(), expected);
    QCOMPARE(first.text(), text);
    QList<Format::BarcodeFormat> all;
    for (const ScanResult &result : ImageScanner::scanAll(picture))
        all.append(result.format());
    QCOMPARE(all, QList<Format::BarcodeFormat>({Format::DataBar, expected}));
}

QTEST_MAIN(tst_ImageScanner)
#include "tst_imagescanner.moc"
