// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <Zebrik/barcode.h>

#include <symbolreader.h>
#include <zbarreader.h>

#include <QtTest/QtTest>

#include <cmath>

using namespace Zebrik;

namespace {

// One row ties a symbology to the format name each reader uses and to the text it should report,
// so a test needs just a BarcodeType to build a symbol and judge what comes back.
struct Symbol
{
    BarcodeType type;
    ZXing::BarcodeFormat format;
    // Plain ASCII, because makeBarcode and the comparisons convert it with fromLatin1. It also
    // names the rows of explicitModules_data and the failures of coloursOfTheNewMargin.
    const char *payload;
    const char *zbarName;       // null where ZBar does not read the symbology
    const char *read = nullptr; // what ZXing reports, where not the payload
};

// Several tests loop over this table, so a new row joins them at once. The payloads have to be in
// the form the readers return: the EAN-13 one carries its check digit (the final 7), and the ITF
// one has an even number of digits, as ITF encodes digits in pairs.
const Symbol Symbols[] = {
    {BarcodeType::QRCode, ZXing::BarcodeFormat::QRCode, "Zebrik print test", "QR-Code"},
    {BarcodeType::DataMatrix, ZXing::BarcodeFormat::DataMatrix, "Zebrik print", nullptr},
    {BarcodeType::Aztec, ZXing::BarcodeFormat::Aztec, "Zebrik print", nullptr},
    {BarcodeType::PDF417, ZXing::BarcodeFormat::PDF417, "Zebrik print", nullptr},
    {BarcodeType::Code39, ZXing::BarcodeFormat::Code39, "ZEBRIK-39", "CODE-39"},
    {BarcodeType::Code93, ZXing::BarcodeFormat::Code93, "Zebrik 93", "CODE-93"},
    {BarcodeType::Code128, ZXing::BarcodeFormat::Code128, "Zebrik-128", "CODE-128"},
    {BarcodeType::EAN13, ZXing::BarcodeFormat::EAN13, "5901234123457", "EAN-13"},
    {BarcodeType::ITF, ZXing::BarcodeFormat::ITF, "12345678901231", "I2/5"},
    {BarcodeType::Codabar, ZXing::BarcodeFormat::Codabar, "A40156B", "Codabar", "40156"}, // no start/stop
};

// The text expected from ZXing: "40156" for Codabar, the payload for the other rows. The ZBar test
// compares with the payload itself instead, because ZBar reports Codabar's start and stop
// characters.
QString readText(const Symbol &symbol)
{
    return QString::fromLatin1(symbol.read ? symbol.read : symbol.payload);
}

// Returns a reference into the static table, so callers may keep it.
const Symbol &symbolOf(BarcodeType type)
{
    for (const Symbol &symbol : Symbols) {
        if (symbol.type == type)
            return symbol;
    }
    // Reaching this point is undefined behaviour, not a test failure: a type needs its row in
    // Symbols before any test passes it to symbolOf or makeBarcode.
    Q_UNREACHABLE();
}

// The optional is dereferenced unchecked, so the type must be one that Barcode::create supports.
Barcode makeBarcode(BarcodeType type, const QColor &foreground = Qt::black, const QColor &background = Qt::white)
{
    std::optional<Barcode> barcode = Barcode::create(type);
    barcode->setData(QString::fromLatin1(symbolOf(type).payload));
    barcode->setForegroundColor(foreground);
    barcode->setBackgroundColor(background);
    // The dereferenced optional is an lvalue, so without std::move the return would ask for a copy
    // of the Barcode.
    return std::move(*barcode);
}

// Compares the full QRgb, alpha included, and gives up at the first pixel that differs. A slightly
// different shade therefore counts as dark.
bool isLightColumn(const QImage &image, int x, QRgb light)
{
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != light)
            return false;
    }
    return true;
}

bool isLightRow(const QImage &image, int y, QRgb light)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != light)
            return false;
    }
    return true;
}

// The light modules on each side of an image made at @p scale pixels per
// module, counted from the edges inwards up to the first dark pixel. The
// light pixel is the top left one.
QMargins measuredQuietZone(const QImage &image, int scale)
{
    // The reference is the image's own corner rather than white, which lets the function measure
    // symbols in any colours. That the corner really is the background colour is checked
    // separately in coloursOfTheNewMargin.
    const QRgb light = image.pixel(0, 0);
    int left = 0, right = 0, top = 0, bottom = 0;
    // The bounds test has to come first: in an image of a single colour no column stops the loop,
    // and the next pixel read would lie outside the image.
    while (left < image.width() && isLightColumn(image, left, light))
        ++left;
    while (right < image.width() && isLightColumn(image, image.width() - 1 - right, light))
        ++right;
    while (top < image.height() && isLightRow(image, top, light))
        ++top;
    while (bottom < image.height() && isLightRow(image, image.height() - 1 - bottom, light))
        ++bottom;
    // Converts pixels to whole modules and drops a remainder: at scale 3, 12 pixels give 4
    // modules, and so do 13 and 14. QMargins takes left, top, right, bottom, which is not the
    // order of the counters above.
    return QMargins(left / scale, top / scale, right / scale, bottom / scale);
}

// Whether every pixel of @p outer outside @p inner (placed at @p offset) is
// @p light and every pixel inside equals @p inner's.
bool isPaddedCopy(const QImage &outer, const QImage &inner, QPoint offset, QRgb light)
{
    for (int y = 0; y < outer.height(); ++y) {
        for (int x = 0; x < outer.width(); ++x) {
            // Moves the point into the inner image's coordinates. With an offset of 75, x = 74
            // becomes -1, which is outside and must be light, while x = 75 becomes 0, the inner
            // image's first column.
            const QPoint inside(x - offset.x(), y - offset.y());
            const QRgb expected = inner.rect().contains(inside) ? inner.pixel(inside) : light;
            if (outer.pixel(x, y) != expected)
                return false;
        }
    }
    return true;
}

// Pixels per module of the images that are measured. toImage and measuredQuietZone must get the
// same value, or the counts come out in the wrong unit: 30 pixels are 10 modules only at 3 pixels
// each.
constexpr int Scale = 3;

} // namespace

// Checks quiet zones from three sides: the margins a Barcode reports, the light modules counted in
// its images, and whether ZXing or ZBar still reads the result. Each _data slot fills the rows for
// the slot of the same name, which runs once per row. The tests build their own Barcode objects
// and share just the constant table, so they do not depend on the order they run in.
class tst_QuietZone : public QObject
{
    Q_OBJECT

private slots:
    void standardTable_data();
    void standardTable();
    void symbologyDefaultUnchanged_data();
    void symbologyDefaultUnchanged();
    void explicitModules_data();
    void explicitModules();
    void aztecMargin();
    void zbarReadsStandardImages_data();
    void zbarReadsStandardImages();
    void coloursOfTheNewMargin();
    void clampedModuleCounts();
    void sizeQueriesFollowTheQuietZone();
    void pixelsPerModule_data();
    void pixelsPerModule();
    void centredExactSize_data();
    void centredExactSize();
    void centredRefusals();
};

// The minimum of each standard, in modules (left, top, right, bottom),
// written out here rather than taken from the library's table.
void tst_QuietZone::standardTable_data()
{
    // Aztec has no row here; aztecMargin covers its empty standard zone.
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QMargins>("expected");
    QTest::newRow("QR Code, ISO/IEC 18004: 4X") << BarcodeType::QRCode << QMargins(4, 4, 4, 4);
    QTest::newRow("Data Matrix, ISO/IEC 16022: 1X") << BarcodeType::DataMatrix << QMargins(1, 1, 1, 1);
    QTest::newRow("PDF417, ISO/IEC 15438: 2X") << BarcodeType::PDF417 << QMargins(2, 2, 2, 2);
    QTest::newRow("Code 39, ISO/IEC 16388: 10X") << BarcodeType::Code39 << QMargins(10, 0, 10, 0);
    QTest::newRow("Code 93, AIM USS: 10X") << BarcodeType::Code93 << QMargins(10, 0, 10, 0);
    QTest::newRow("Code 128, ISO/IEC 15417: 10X") << BarcodeType::Code128 << QMargins(10, 0, 10, 0);
    // The one row whose left and right differ, so it alone would show the two sides being swapped.
    QTest::newRow("EAN-13, ISO/IEC 15420: 11X, 7X") << BarcodeType::EAN13 << QMargins(11, 0, 7, 0);
    QTest::newRow("ITF, ISO/IEC 16390: 10X") << BarcodeType::ITF << QMargins(10, 0, 10, 0);
    QTest::newRow("Codabar, ANSI/AIM BC3: 10X") << BarcodeType::Codabar << QMargins(10, 0, 10, 0);
}

// The images carry exactly the standard's quiet zone, and ZXing reads them
// with no margin added.
void tst_QuietZone::standardTable()
{
    QFETCH(BarcodeType, type);
    QFETCH(QMargins, expected);
    // The same margins are checked three times: in the static table, on the object after the
    // choice, and in the pixels. A correct table that the image does not follow would fail at the
    // last step.
    QCOMPARE(Barcode::standardQuietZone(type), expected);

    Barcode barcode = makeBarcode(type);
    barcode.setQuietZone(QuietZone::Standard);
    QCOMPARE(barcode.quietZoneMargins(), expected);
    // The second argument is the height of the bars in pixels for linear symbols; matrix symbols
    // take their height from the modules.
    const QImage image = barcode.toImage(Scale, 60);
    QVERIFY(!image.isNull());
    const QMargins measured = measuredQuietZone(image, Scale);
    QCOMPARE(measured.left(), expected.left());
    QCOMPARE(measured.right(), expected.right());
    if (barcode.dimensions() == Dimensionality::Matrix) {
        QCOMPARE(measured.top(), expected.top());
        QCOMPARE(measured.bottom(), expected.bottom());
    }

    const Symbol &symbol = symbolOf(type);
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, symbol.format, 0);
    QVERIFY2(reading.valid, "ZXing does not read the symbol with its standard quiet zone only");
    QCOMPARE(reading.text, readText(symbol));
}

void tst_QuietZone::symbologyDefaultUnchanged_data()
{
    // These are the encoders' own margins and differ on purpose from standardTable_data: Data
    // Matrix has 2 instead of 1, EAN-13 has 4 and 5 instead of 11 and 7, ITF and Codabar have 5
    // instead of 10. Aligning the two tables would defeat the test.
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QMargins>("expected");
    QTest::newRow("QR Code") << BarcodeType::QRCode << QMargins(4, 4, 4, 4);
    QTest::newRow("Data Matrix") << BarcodeType::DataMatrix << QMargins(2, 2, 2, 2);
    QTest::newRow("Aztec") << BarcodeType::Aztec << QMargins(0, 0, 0, 0);
    QTest::newRow("PDF417") << BarcodeType::PDF417 << QMargins(2, 2, 2, 2);
    QTest::newRow("Code 39") << BarcodeType::Code39 << QMargins(10, 0, 10, 0);
    QTest::newRow("Code 93") << BarcodeType::Code93 << QMargins(10, 0, 10, 0);
    QTest::newRow("Code 128") << BarcodeType::Code128 << QMargins(10, 0, 10, 0);
    QTest::newRow("EAN-13") << BarcodeType::EAN13 << QMargins(4, 0, 5, 0);
    QTest::newRow("ITF") << BarcodeType::ITF << QMargins(5, 0, 5, 0);
    QTest::newRow("Codabar") << BarcodeType::Codabar << QMargins(5, 0, 5, 0);
}

// Without a choice the images are what the encoders always made, and the
// margins reported are theirs.
void tst_QuietZone::symbologyDefaultUnchanged()
{
    QFETCH(BarcodeType, type);
    QFETCH(QMargins, expected);
    Barcode barcode = makeBarcode(type);
    // makeBarcode does not touch the quiet zone, so this is the state of a new Barcode.
    QCOMPARE(barcode.quietZone(), QuietZone::Symbology);
    QCOMPARE(barcode.quietZoneMargins(), expected);
    const QImage image = barcode.toImage(Scale, 60);
    const QMargins measured = measuredQuietZone(image, Scale);
    QCOMPARE(measured.left(), expected.left());
    QCOMPARE(measured.right(), expected.right());
    if (barcode.dimensions() == Dimensionality::Matrix) {
        QCOMPARE(measured.top(), expected.top());
        QCOMPARE(measured.bottom(), expected.bottom());
    }

    // Choosing a quiet zone and going back gives the very same pixels.
    const QImage before = barcode.toImage(barcode.minimumSize());
    // 17 is larger than every default in the table, so the image has to change for each symbology.
    // Without that, the comparison after going back would prove nothing.
    barcode.setQuietZone(QuietZone::Modules, 17);
    // minimumSize is asked again because it grows with the margin; the earlier size would be too
    // small and give a null image.
    QVERIFY(barcode.toImage(barcode.minimumSize()) != before);
    barcode.setQuietZone(QuietZone::Symbology);
    QCOMPARE(barcode.toImage(barcode.minimumSize()), before);
}

void tst_QuietZone::explicitModules_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<int>("modules");
    for (const Symbol &symbol : Symbols) {
        // 6 is below the default of 10 of Code 39, Code 93 and Code 128, and 15 is above it, so an
        // explicit count must be able to narrow a zone as well as widen it. Ten symbols with three
        // counts, less the seven skipped at 1 module, make 23 rows.
        for (const int modules : {1, 6, 15}) {
            if (modules < 6 && symbol.type != BarcodeType::DataMatrix && symbol.type != BarcodeType::Aztec
                && symbol.type != BarcodeType::PDF417)
                continue; // below what scanners of linear and QR symbols need
            QTest::addRow("%s, %d", symbol.payload, modules) << symbol.type << modules;
        }
    }
}

void tst_QuietZone::explicitModules()
{
    QFETCH(BarcodeType, type);
    QFETCH(int, modules);
    Barcode barcode = makeBarcode(type);
    barcode.setQuietZone(QuietZone::Modules, modules);
    QCOMPARE(barcode.quietZoneModules(), modules);
    const QImage image = barcode.toImage(Scale, 60);
    const QMargins measured = measuredQuietZone(image, Scale);
    QCOMPARE(measured.left(), modules);
    QCOMPARE(measured.right(), modules);
    if (barcode.dimensions() == Dimensionality::Matrix) {
        QCOMPARE(measured.top(), modules);
        QCOMPARE(measured.bottom(), modules);
    }
    const Symbol &symbol = symbolOf(type);
    // One module is not enough light for ZXing's finders of Aztec and PDF417;
    // it is read once a margin is added.
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, symbol.format, modules == 1 ? 10 : 0);
    QVERIFY(reading.valid);
    QCOMPARE(reading.text, readText(symbol));
}

// Aztec needs no quiet zone by its standard; a minimum module count on the
// standard choice gives it one without touching the other sides' rules.
void tst_QuietZone::aztecMargin()
{
    Barcode barcode = makeBarcode(BarcodeType::Aztec);
    barcode.setQuietZone(QuietZone::Standard);
    QCOMPARE(barcode.quietZoneMargins(), QMargins());
    // With Standard the count is a floor, not a replacement: each side becomes the larger of 0 and
    // 3. With Modules the count would be the margin itself.
    barcode.setQuietZone(QuietZone::Standard, 3);
    QCOMPARE(barcode.quietZoneMargins(), QMargins(3, 3, 3, 3));
    const QImage image = barcode.toImage(Scale);
    QCOMPARE(measuredQuietZone(image, Scale), QMargins(3, 3, 3, 3));
    QVERIFY(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::Aztec, 0).valid);

    // The same minimum on EAN-13 widens only the side below it.
    Barcode ean = makeBarcode(BarcodeType::EAN13);
    ean.setQuietZone(QuietZone::Standard, 9);
    // The left side keeps 11, since 11 is more than 9, and the right side rises from 7 to 9. Top
    // and bottom stay 0: the floor does not give a linear symbol margins above and below.
    QCOMPARE(ean.quietZoneMargins(), QMargins(11, 0, 9, 0));
}

void tst_QuietZone::zbarReadsStandardImages_data()
{
    QTest::addColumn<BarcodeType>("type");
    for (const Symbol &symbol : Symbols) {
        // Leaves out Data Matrix, Aztec and PDF417, whose zbarName is null; newRow needs a name as
        // well.
        if (symbol.zbarName)
            QTest::newRow(symbol.zbarName) << symbol.type;
    }
}

void tst_QuietZone::zbarReadsStandardImages()
{
    QFETCH(BarcodeType, type);
    const Symbol &symbol = symbolOf(type);
    Barcode barcode = makeBarcode(type);
    barcode.setQuietZone(QuietZone::Standard);
    const ZebrikTest::ZbarReading reading = ZebrikTest::readWithZbar(barcode.toImage(2, 80));
    if (!reading.ran)
        QSKIP("zbarimg is not installed");
    // ZBar has to recognise the symbology too, so a symbol that is read as another type with the
    // same text fails.
    QCOMPARE(reading.symbology, QString::fromLatin1(symbol.zbarName));
    // The payload and not readText: for Codabar ZBar returns "A40156B", with the start and stop
    // characters that ZXing leaves out.
    QCOMPARE(reading.text, QString::fromLatin1(symbol.payload));
}

// The widened margin has the colour of the encoder's own light pixels, for
// every encoder, in colours other than black on white.
void tst_QuietZone::coloursOfTheNewMargin()
{
    // Neither colour is black or white, so a margin filled with a fixed white would be noticed.
    const QColor ink(0, 0, 128);
    const QColor paper(255, 255, 200);
    for (const Symbol &symbol : Symbols) {
        Barcode barcode = makeBarcode(symbol.type, ink, paper);
        // 12 is more than any encoder's default margin (10 at most), so every symbol here needs
        // light pixels added beyond the encoder's own.
        barcode.setQuietZone(QuietZone::Modules, 12);
        // At one pixel per module the measured pixels are modules, hence the scale of 1 below.
        // Reading uses a separate, larger image.
        const QImage image = barcode.toImage(1, 1);
        QVERIFY2(!image.isNull(), symbol.payload);
        const QRgb light = image.pixel(0, 0);
        // fromRgba keeps the alpha value, so a transparent margin would not equal the opaque paper
        // colour.
        QCOMPARE(QColor::fromRgba(light), paper);
        QCOMPARE(measuredQuietZone(image, 1).left(), 12);
        QCOMPARE(measuredQuietZone(image, 1).right(), 12);
        QVERIFY2(ZebrikTest::readSymbol(barcode.toImage(Scale, 60), symbol.format, 0).valid, symbol.payload);
    }
}

void tst_QuietZone::clampedModuleCounts()
{
    Barcode barcode = makeBarcode(BarcodeType::QRCode);
    // A negative count becomes 0, which means no margin at all and not a return to QR Code's
    // default of 4.
    barcode.setQuietZone(QuietZone::Modules, -5);
    QCOMPARE(barcode.quietZoneModules(), 0);
    QCOMPARE(barcode.quietZoneMargins(), QMargins());
    const QSizeF bare = barcode.minimumSize();
    barcode.setQuietZone(QuietZone::Modules, 1 << 30);
    QCOMPARE(barcode.quietZoneModules(), 1000);
    // The count is clamped to 1000 per side, which adds 2000 to the width and to the height.
    QCOMPARE(barcode.minimumSize(), bare + QSizeF(2000, 2000));
    // 2000 modules of margin at 20 pixels each pass the 2^28-pixel limit.
    QVERIFY(barcode.toImage(20).isNull());
    // At 2 pixels per module a side is a little over 4000 pixels, far below the 16384 by 16384
    // that make 2^28. At 20 it passes 40000.
    QVERIFY(!barcode.toImage(2).isNull());

    // A moved-from Barcode ignores the call.
    Barcode other = std::move(barcode);
    // The use after the move is intended: the call must neither crash nor reach the state that now
    // belongs to the other object, whose count is still 1000 below.
    barcode.setQuietZone(QuietZone::Standard);
    QCOMPARE(other.quietZoneModules(), 1000);
}

void tst_QuietZone::sizeQueriesFollowTheQuietZone()
{
    Barcode qr = makeBarcode(BarcodeType::QRCode);
    const QSizeF own = qr.minimumSize();
    qr.setQuietZone(QuietZone::Modules, 10);
    // The default zone already has 4 modules on each side, so 10 adds 6 per side and 12 per axis.
    QCOMPARE(qr.minimumSize(), own + QSizeF(12, 12));
    // The preferred size follows the framed symbol, margin included: here 4 times the minimum, and
    // for EAN-13 below twice the minimum width.
    QCOMPARE(qr.preferredSize(1), qr.minimumSize() * 4);
    QVERIFY(qr.toImage(own).isNull()); // smaller than the new minimum

    Barcode ean = makeBarcode(BarcodeType::EAN13);
    const QSizeF eanOwn = ean.minimumSize();
    ean.setQuietZone(QuietZone::Standard);
    // The encoder's margins of 4 and 5 modules (9) give way to the standard's 11 and 7 (18). The
    // height stays, as EAN-13 has no zone above or below.
    QCOMPARE(ean.minimumSize(), QSizeF(eanOwn.width() - 9 + 18, eanOwn.height()));
    QCOMPARE(ean.preferredSize(1).width(), 2 * ean.minimumSize().width());

    // Emptying the payload leaves no stale framed symbol behind.
    ean.setData(QString());
    QCOMPARE(ean.minimumSize(), QSizeF(0, 0));
    // The Standard choice is still set, yet the margins are zero: they describe a symbol, and
    // without a payload there is none.
    QCOMPARE(ean.quietZoneMargins(), QMargins());
    QVERIFY(ean.toImage(3).isNull());
}

void tst_QuietZone::pixelsPerModule_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<int>("pixels");
    // 0 asks for the default height, which the Code 128 row expects to be 100 pixels.
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("expectedHeight"); // -1: square, the width's
    QTest::newRow("QR Code, 1 pixel") << BarcodeType::QRCode << 1 << 0 << -1;
    QTest::newRow("QR Code, 5 pixels, bar height ignored") << BarcodeType::QRCode << 5 << 7 << -1;
    QTest::newRow("Data Matrix, 4 pixels") << BarcodeType::DataMatrix << 4 << 0 << -1;
    QTest::newRow("Code 128, 2 pixels, default height") << BarcodeType::Code128 << 2 << 0 << 100;
    QTest::newRow("EAN-13, 3 pixels, 120 high") << BarcodeType::EAN13 << 3 << 120 << 120;
    QTest::newRow("ITF, 1 pixel, 1 high") << BarcodeType::ITF << 1 << 1 << 1;
}

void tst_QuietZone::pixelsPerModule()
{
    QFETCH(BarcodeType, type);
    QFETCH(int, pixels);
    QFETCH(int, barHeight);
    QFETCH(int, expectedHeight);
    Barcode barcode = makeBarcode(type);
    barcode.setQuietZone(QuietZone::Standard);
    const QSizeF minimum = barcode.minimumSize();
    const QImage image = barcode.toImage(pixels, barHeight);
    // The scale is exact: no pixels are left over beside the modules, which the division by pixels
    // below relies on.
    QCOMPARE(image.width(), int(minimum.width()) * pixels);
    QCOMPARE(image.height(), expectedHeight < 0 ? int(minimum.height()) * pixels : expectedHeight);
    // Every module is a block of identical pixels: the image shrunk back is
    // the one-pixel-per-module image.
    const QImage unscaled = barcode.toImage(1, 1);
    // x / pixels finds the module a pixel belongs to: at 5 pixels per module, x = 0 to 4 map to
    // module 0 and x = 5 to 9 to module 1.
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixel(x, 0), unscaled.pixel(x / pixels, 0));
    // Leaves out the QR Code at 1 pixel per module and the ITF symbol 1 pixel high, which are
    // checked for their dimensions and pixels but not read.
    if (pixels > 1 || barHeight > 8)
        QVERIFY(ZebrikTest::readSymbol(image, symbolOf(type).format, 0).valid);

    QVERIFY(barcode.toImage(0).isNull());
    // The bar height of 10 is valid, so the negative scale alone causes the refusal.
    QVERIFY(barcode.toImage(-3, 10).isNull());
}

void tst_QuietZone::centredExactSize_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QuietZone>("zone");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("QR Code in a wide box") << BarcodeType::QRCode << QuietZone::Standard << QSizeF(301, 150);
    QTest::newRow("QR Code, fractions dropped") << BarcodeType::QRCode << QuietZone::Symbology << QSizeF(200.9, 240.5);
    QTest::newRow("Aztec, no quiet zone") << BarcodeType::Aztec << QuietZone::Symbology << QSizeF(97, 97);
    QTest::newRow("PDF417") << BarcodeType::PDF417 << QuietZone::Standard << QSizeF(400, 300);
    QTest::newRow("Code 39 in a wide box") << BarcodeType::Code39 << QuietZone::Standard << QSizeF(500, 90);
    QTest::newRow("EAN-13, fractions dropped") << BarcodeType::EAN13 << QuietZone::Standard << QSizeF(333.5, 80.2);
    // A NaN width stands for no width given: the expected image is as wide as the symbol's minimum
    // and 90 pixels high.
    QTest::newRow("Code 128, NaN width") << BarcodeType::Code128 << QuietZone::Standard << QSizeF(qQNaN(), 90);
}

// Centring gives exactly the requested size, with the fitted image in the
// middle and the background around it; the symbol still reads.
void tst_QuietZone::centredExactSize()
{
    QFETCH(BarcodeType, type);
    QFETCH(QuietZone, zone);
    QFETCH(QSizeF, size);
    for (const bool coloured : {false, true}) {
        Barcode barcode = coloured ? makeBarcode(type, QColor(0, 0, 128), QColor(255, 255, 200)) : makeBarcode(type);
        barcode.setQuietZone(zone);
        const QImage fitted = barcode.toImage(size);
        const QImage centred = barcode.toImage(size, ImagePlacement::Centred);
        // Fitted is the default placement, so naming it must not change a pixel.
        QCOMPARE(barcode.toImage(size, ImagePlacement::Fitted), fitted);
        QVERIFY(!centred.isNull());
        // Fractions are cut off, not rounded: 200.9 by 240.5 gives 200 by 240. NaN has to be
        // tested before the conversion, since converting it to int is undefined.
        const QSize expected(std::isnan(size.width()) ? int(barcode.minimumSize().width()) : int(size.width()),
                             int(size.height()));
        QCOMPARE(centred.size(), expected);
        QCOMPARE(centred.format(), fitted.format());
        // When an odd number of pixels is left over, the extra one goes to the right or the
        // bottom: 3 spare pixels give an offset of 1 and leave 2 on the far side.
        const QPoint offset((expected.width() - fitted.width()) / 2, (expected.height() - fitted.height()) / 2);
        // rgba() keeps the background's alpha and rgb() forces it to opaque. The two agree for the
        // opaque colours used here and would differ for a translucent background.
        QRgb light = barcode.backgroundColor().rgba();
        if (type == BarcodeType::Aztec || type == BarcodeType::EAN13) // opaque images
            light = barcode.backgroundColor().rgb();
        QVERIFY(isPaddedCopy(centred, fitted, offset, light));
        QVERIFY(ZebrikTest::readSymbol(centred, symbolOf(type).format, 0).valid);
    }
}

void tst_QuietZone::centredRefusals()
{
    Barcode barcode = makeBarcode(BarcodeType::QRCode);
    const QSizeF minimum = barcode.minimumSize();
    // One pixel too narrow, with the height still sufficient: centring may add background but must
    // not crop the symbol.
    QVERIFY(barcode.toImage(minimum - QSizeF(1, 0), ImagePlacement::Centred).isNull());
    QVERIFY(barcode.toImage(QSizeF(-5, 300), ImagePlacement::Centred).isNull());
    // Unlike NaN, an infinite width is not replaced by the minimum; it is refused.
    QVERIFY(barcode.toImage(QSizeF(qInf(), 300), ImagePlacement::Centred).isNull());
    // 20000 by 20000 is 400 million pixels, and 2^28 is about 268 million.
    QVERIFY(barcode.toImage(QSizeF(20000, 20000), ImagePlacement::Centred).isNull()); // over 2^28 pixels
    // At exactly the minimum size there is nothing to pad, so both placements give the same image.
    QCOMPARE(barcode.toImage(minimum, ImagePlacement::Centred), barcode.toImage(minimum));
    Barcode empty = std::move(*Barcode::create(BarcodeType::QRCode));
    // Without a payload there is no symbol to centre, and the result is a null image rather than a
    // blank one of 100 by 100.
    QVERIFY(empty.toImage(QSizeF(100, 100), ImagePlacement::Centred).isNull());
}

QTEST_MAIN(tst_QuietZone)
#include "tst_quietzone.moc"
