// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The further reads of a still picture: for each strategy, pictures that the
// plain read and every other strategy leave unread and that strategy reads,
// with the content ZXing decodes from the undamaged symbol.

#include "symbolimage.h"

#include <Zebrik/imagescanner.h>
#include <still/format_p.h>
#include <still/greycopies_p.h>
#include <still/imagescanner_p.h>
#include <still/thoroughread_p.h>

#include <QtCore/QRandomGenerator>
#include <QtGui/QTransform>
#include <QtTest/QTest>

#include <cmath>

// Turns each row of the case table into a damaged picture plus the text ZXing decodes from the
// undamaged symbol, then proves that a single read strategy recovers it. damaged() paints and
// spoils the symbol, clean() supplies the expected text, and the data function hands both to the
// test. The test first runs the reads that must fail, then the one that must succeed, and last
// checks that ImageScanner reaches the same result. The metatype declaration lets a strategy
// travel as a column of test data.
Q_DECLARE_METATYPE(Zebrik::ReadStrategy)

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

enum class Damage { LowContrast, Noise, Shrunk, Inverted };

struct Case
{
    const char *name;
    ReadStrategy strategy;
    ZXing::BarcodeFormat writerFormat;
    const wchar_t *content;
    // Pixels per module as painted, before the damage; shrinking 3 by 0.45 leaves 1.35.
    int moduleSize;
    Damage damage;
    double amount; // noise: its standard deviation in grey levels; shrunk: the scale
};

// A row holds only while its own strategy is the sole one to read the picture, so damage too mild
// or too strong fails the test. The EAN-13 rows give twelve digits: the writer appends the check
// digit, and the expected text picks it up by decoding the symbol instead of repeating the content
// given here.
const Case cases[] = {
    // Dark 120 on light 134: below the minimum contrast of both of the
    // reader's adaptive binarizers, split cleanly by the threshold at 127.
    {"QR Code, low contrast", ReadStrategy::FixedThreshold, ZXing::BarcodeFormat::QRCode, L"Zebrik fixed threshold", 3,
     Damage::LowContrast, 0},
    {"EAN-13, low contrast", ReadStrategy::FixedThreshold, ZXing::BarcodeFormat::EAN13, L"590123412345", 3,
     Damage::LowContrast, 0},
    {"Code 128, low contrast", ReadStrategy::FixedThreshold, ZXing::BarcodeFormat::Code128, L"Zebrik 128", 3,
     Damage::LowContrast, 0},
    {"QR Code, white on black", ReadStrategy::Inverted, ZXing::BarcodeFormat::QRCode, L"Zebrik inverted", 3,
     Damage::Inverted, 0},
    {"Code 128, white on black", ReadStrategy::Inverted, ZXing::BarcodeFormat::Code128, L"Zebrik 128", 3,
     Damage::Inverted, 0},
    // Noise that breaks the bars of every row the reader scans.
    {"EAN-13, noise", ReadStrategy::Smoothed, ZXing::BarcodeFormat::EAN13, L"590123412345", 3, Damage::Noise, 110},
    {"Code 128, noise", ReadStrategy::Smoothed, ZXing::BarcodeFormat::Code128, L"Zebrik 128", 3, Damage::Noise, 110},
    // Modules of 1.2 to 1.35 pixels, smoothly scaled down.
    {"Code 128, 1.35 pixels a module", ReadStrategy::Doubled, ZXing::BarcodeFormat::Code128, L"Zebrik-128", 3,
     Damage::Shrunk, 0.45},
    {"EAN-13, 1.2 pixels a module", ReadStrategy::Doubled, ZXing::BarcodeFormat::EAN13, L"590123412345", 3,
     Damage::Shrunk, 0.4},
};

// Gaussian noise of @p sigma grey levels on every pixel, from a fixed seed.
QImage withNoise(const QImage &grey, double sigma, quint32 seed)
{
    QImage noisy = grey.copy();
    QRandomGenerator random(seed);
    for (int y = 0; y < noisy.height(); ++y) {
        uchar *line = noisy.scanLine(y);
        for (int x = 0; x < noisy.width(); ++x) {
            // Box-Muller from two uniform samples.
            const double u = 1.0 - random.generateDouble();
            const double v = random.generateDouble();
            // u lies in (0, 1], because generateDouble() stays below 1, so the logarithm never
            // meets zero.
            const double gauss = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
            // Clamped before the cast, which would wrap: white 255 with noise of +110 makes 365,
            // and that as a uchar is 109, a dark grey in place of white.
            line[x] = uchar(qBound(0, int(std::lround(line[x] + sigma * gauss)), 255));
        }
    }
    return noisy;
}

struct Picture
{
    QImage image;
    QRect symbol; // where the symbol lies in image
};

// Low contrast and inversion are colours the symbol is painted with; noise and shrinking are
// applied to the finished grey picture.
Picture damaged(const Case &c)
{
    SymbolLayout layout;
    layout.moduleSize = c.moduleSize;
    layout.linearHeight = 30 * c.moduleSize;
    const ZXing::BitMatrix modules = writeModules(c.writerFormat, c.content);
    if (c.damage == Damage::LowContrast) {
        layout.foreground = QColor(120, 120, 120);
        layout.background = QColor(134, 134, 134);
    } else if (c.damage == Damage::Inverted) {
        layout.foreground = Qt::white;
        layout.background = Qt::black;
    }
    // One byte a pixel, which withNoise() relies on when it walks a line as uchar.
    const QImage painted = paintModules(modules, layout).convertToFormat(QImage::Format_Grayscale8);
    const QRect symbol = symbolRect(modules, layout);
    switch (c.damage) {
    case Damage::Noise:
        return {withNoise(painted, c.amount, 2026), symbol};
    case Damage::Shrunk: {
        const QSize size(int(painted.width() * c.amount), int(painted.height() * c.amount));
        // Taken from the whole-pixel sizes, not from the amount: a width of 301 at 0.45 is cut to
        // 135, a factor of about 0.4485, and the symbol's rectangle has to follow the picture as
        // it really is.
        const QTransform scale =
            QTransform::fromScale(double(size.width()) / painted.width(), double(size.height()) / painted.height());
        return {painted.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), scale.mapRect(symbol)};
    }
    case Damage::LowContrast:
    case Damage::Inverted:
        return {painted, symbol};
    }
    return {};
}

// Decodes with ZXing directly, so that the expected text does not rest on the Zebrik code under
// test. A failed read gives an empty string, which the test rejects before it compares anything.
QString clean(const Case &c)
{
    SymbolLayout layout;
    layout.moduleSize = c.moduleSize;
    const QImage image = paintModules(writeModules(c.writerFormat, c.content), layout);
    // The pixels are taken as 32-bit values 0xAARRGGBB, whose bytes lie in memory as B, G, R, A on
    // a little-endian machine and in the reverse order on a big-endian one.
    const ZXing::Result result = ZXing::ReadBarcode(ZXing::ImageView(image.constBits(), image.width(), image.height(),
                                                                     QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                                                         ? ZXingCompat::ImageFormat::BGRA
                                                                         : ZXingCompat::ImageFormat::ARGB,
                                                                     int(image.bytesPerLine())),
                                                    ZXing::ReaderOptions());
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

} // namespace

class tst_ThoroughRead : public QObject
{
    Q_OBJECT

private slots:
    void onlyOneStrategyReads_data();
    void onlyOneStrategyReads();
};

void tst_ThoroughRead::onlyOneStrategyReads_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("symbol");
    QTest::addColumn<ReadStrategy>("strategy");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    for (const Case &c : cases) {
        const Picture picture = damaged(c);
        QTest::addRow("%s", c.name) << picture.image << picture.symbol << c.strategy
                                    << int(Format::fromZXing(c.writerFormat)) << clean(c);
    }
}

void tst_ThoroughRead::onlyOneStrategyReads()
{
    QFETCH(QImage, image);
    QFETCH(QRect, symbol);
    QFETCH(ReadStrategy, strategy);
    QFETCH(int, format);
    QFETCH(QString, text);
    QVERIFY2(!text.isEmpty(), "ZXing does not read the undamaged symbol");

    QVERIFY2(!readBarcode(image, Format::BarcodeFormats()).isValid(),
             "the plain read already reads the damaged picture");
    // A picture that a second strategy also read would not show that this one is needed, so each
    // of the others has to come back empty.
    for (const ReadStrategy other : readStrategies) {
        if (other != strategy)
            QVERIFY2(!scanWithStrategy(image, {}, other).hasContent(),
                     qPrintable(QStringLiteral("strategy %1 reads it too").arg(int(other))));
    }

    const ScanResult alone = scanWithStrategy(image, {}, strategy);
    QCOMPARE(alone.text(), text);
    QCOMPARE(int(alone.format()), format);
    // In the caller's coordinates, whatever size of copy was read (a pixel
    // of the doubled copy is half of one: allow the rounding).
    QVERIFY2(alone.boundingRect().intersects(symbol.adjusted(-1, -1, 1, 1)),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(alone.boundingRect().x())
                            .arg(alone.boundingRect().y())
                            .arg(alone.boundingRect().width())
                            .arg(alone.boundingRect().height())));
    // Coordinates left in the doubled copy's scale could still touch the symbol but reach past the
    // picture's edge.
    QVERIFY(QRect(QPoint(0, 0), image.size()).contains(alone.boundingRect()));

    // The public entry point has to get there by itself, without being told the strategy. Since
    // the other reads fail on this picture, the same text and rectangle show that its result came
    // from this strategy.
    const ScanResult scanned = ImageScanner::scan(image);
    QCOMPARE(scanned.text(), text);
    QCOMPARE(scanned.boundingRect(), alone.boundingRect());
    const QList<ScanResult> all = ImageScanner::scanAll(image);
    // Exactly one, so a symbol reported twice fails here; the check also guards first(), which
    // needs a list that is not empty.
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().text(), text);
}

QTEST_MAIN(tst_ThoroughRead)
#include "tst_thoroughread.moc"
