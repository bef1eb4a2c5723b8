// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Light-on-dark symbols and symbols on a transparent background.

#include "symbolimage.h"

#include <Zebrik/imagescanner.h>
#include <still/imagescanner_p.h>

#include <QtTest/QTest>

// Checks that barcodes are found when drawn light on dark and when drawn on a transparent
// background. A shared table of symbols feeds both tests: each is rendered through the writer,
// recoloured or given an alpha channel, and stored as a data row with its expected format and
// text. The test functions then scan the row's picture and also call the reader with inversion
// skipped, which shows whether the plain pass fails or succeeds on it.
Q_DECLARE_METATYPE(QImage::Format)

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

// One symbol to draw and the result expected from scanning it. The writer's format and
// wide-character content go in; Zebrik's own format value and Latin-1 text are compared on the way
// out.
struct Case
{
    const char *name;
    ZXing::BarcodeFormat writerFormat;
    const wchar_t *content;
    Format::BarcodeFormat format;
    const char *text;
};
// The expected text can differ from the content: EAN-13 is given 12 digits, and the scan returns
// 13. The check digit is 7, since 17 + 3 * 22 = 83 and 90 - 83 = 7.
const Case cases[] = {
    {"QR Code", ZXing::BarcodeFormat::QRCode, L"Zebrik light on dark", Format::QRCode, "Zebrik light on dark"},
    {"Data Matrix", ZXing::BarcodeFormat::DataMatrix, L"Zebrik light on dark", Format::DataMatrix,
     "Zebrik light on dark"},
    {"Aztec", ZXing::BarcodeFormat::Aztec, L"Zebrik light on dark", Format::Aztec, "Zebrik light on dark"},
    {"Code 128", ZXing::BarcodeFormat::Code128, L"Zebrik 128", Format::Code128, "Zebrik 128"},
    {"EAN-13", ZXing::BarcodeFormat::EAN13, L"590123412345", Format::EAN13, "5901234123457"},
};

QImage painted(const Case &symbol, QColor foreground, QColor background)
{
    SymbolLayout layout;
    layout.moduleSize = 3;
    layout.foreground = foreground;
    layout.background = background;
    QImage image = paintModules(writeModules(symbol.writerFormat, symbol.content), layout);
    // onTransparent() reads these scan lines as QRgb, so the picture must have 32-bit pixels.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The symbol's dark modules in @p foreground, every other pixel transparent
// black (0, 0, 0, 0), in a straight ARGB32 picture.
QImage onTransparent(const Case &symbol, QColor foreground)
{
    // Drawn in pure black and white first, so the grey threshold below separates modules from
    // background exactly, whatever the final foreground is.
    const QImage opaque = painted(symbol, Qt::black, Qt::white);
    QImage image(opaque.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(opaque.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        // rgba() keeps the foreground's alpha and is not premultiplied, which matches
        // Format_ARGB32.
        for (int x = 0; x < image.width(); ++x)
            out[x] = qGray(in[x]) < 128 ? foreground.rgba() : 0;
    }
    return image;
}

// What the reader sees of @p image's bytes where they lie, alpha dropped.
bool readsInPlace(const QImage &image)
{
    // The RGBA8888 formats fix their byte order in memory. The ARGB32 ones are native 32-bit
    // words, so their bytes lie as B, G, R, A on little-endian machines and A, R, G, B on
    // big-endian ones. Other formats don't fit this mapping; the caller passes only 32-bit
    // pictures.
    const bool rgba =
        image.format() == QImage::Format_RGBA8888 || image.format() == QImage::Format_RGBA8888_Premultiplied;
    const ZXing::ImageFormat layout = rgba              ? ZXingCompat::ImageFormat::RGBA
        : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ZXingCompat::ImageFormat::BGRA
                                                        : ZXingCompat::ImageFormat::ARGB;
    return ZXing::ReadBarcode(
               ZXing::ImageView(image.constBits(), image.width(), image.height(), layout, int(image.bytesPerLine())),
               ZXing::ReaderOptions())
        .isValid();
}

} // namespace

// Qt Test runs each test slot once per row added by the slot of the same name ending in _data.
class tst_Inverted : public QObject
{
    Q_OBJECT

private slots:
    void lightOnDark_data();
    void lightOnDark();
    void transparentBackground_data();
    void transparentBackground();
};

void tst_Inverted::lightOnDark_data()
{
    // Each row must stream its values in the order and with the types of these columns, and QFETCH
    // must name the same types; hence the casts of the format to int.
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    for (const Case &symbol : cases) {
        const QImage image = painted(symbol, Qt::white, Qt::black);
        QTest::addRow("%s, white on black", symbol.name)
            << image << int(symbol.format) << QString::fromLatin1(symbol.text);
        QTest::addRow("%s, white on black, grey", symbol.name)
            << image.convertToFormat(QImage::Format_Grayscale8) << int(symbol.format)
            << QString::fromLatin1(symbol.text);
        // Colours that are neither black nor white but still far apart in brightness: qGray gives
        // about 195 for the green and 27 for the blue.
        QTest::addRow("%s, light green on dark blue", symbol.name)
            << painted(symbol, QColor(150, 240, 150), QColor(10, 20, 90)).convertToFormat(QImage::Format_RGB888)
            << int(symbol.format) << QString::fromLatin1(symbol.text);
    }
}

void tst_Inverted::lightOnDark()
{
    QFETCH(QImage, image);
    QFETCH(int, format);
    QFETCH(QString, text);

    // The reader alone does not read it: the second pass does.
    QVERIFY(!readBarcode(image, {}, Inversion::Skip).isValid());
    const ScanResult result = ImageScanner::scan(image);
    QCOMPARE(result.text(), text);
    QCOMPARE(int(result.format()), format);
    // The bounding rectangle has to lie within the picture that was passed in, also when the
    // symbol was found by the second pass.
    QVERIFY(image.rect().contains(result.boundingRect()));
    const QList<ScanResult> all = ImageScanner::scanAll(image);
    // Exactly one result: a symbol must not be reported twice.
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().text(), text);
}

void tst_Inverted::transparentBackground_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    for (const Case &symbol : cases) {
        // Dark modules on a background of zero alpha (and zero colour, as a
        // freshly cleared picture holds it).
        const QImage image = onTransparent(symbol, Qt::black);
        for (QImage::Format format :
             {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888,
              QImage::Format_RGBA8888_Premultiplied, QImage::Format_RGBA64}) {
            const QImage converted = image.convertToFormat(format);
            QTest::addRow("%s, format %d", symbol.name, int(format))
                << converted << int(symbol.format) << QString::fromLatin1(symbol.text);
        }
        // Half-transparent dark blue modules: over white, a mid blue.
        QTest::addRow("%s, translucent modules", symbol.name)
            << onTransparent(symbol, QColor(0, 0, 80, 160)) << int(symbol.format) << QString::fromLatin1(symbol.text);
    }
}

void tst_Inverted::transparentBackground()
{
    QFETCH(QImage, image);
    QFETCH(int, format);
    QFETCH(QString, text);

    // Format_RGBA64 has 64 bits per pixel, which readsInPlace() can't describe, so that row skips
    // this check.
    if (image.depth() == 32)
        QVERIFY(!readsInPlace(image)); // alpha dropped, the background is black
    // Found without the inverted pass: the background reads as white.
    const ScanResult result = ImageScanner::scan(image);
    QCOMPARE(result.text(), text);
    QCOMPARE(int(result.format()), format);
    // scan() could also have succeeded through inversion, so only this call shows that the plain
    // pass is enough.
    QVERIFY(readBarcode(image, {}, Inversion::Skip).isValid());
}

QTEST_MAIN(tst_Inverted)
#include "tst_inverted.moc"
