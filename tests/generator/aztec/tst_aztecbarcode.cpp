// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <aztec/aztecbarcode_p.h>
#include <aztec/aztecsymbolsize_p.h>
#include <symbolreader.h>

#include <Zebrik/barcode.h>

#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

struct TargetSize
{
    bool compact;
    int layers;
};

// Every size the encoder makes: compact 1–4 and full-range 4–32 layers.
QList<TargetSize> allSizes()
{
    QList<TargetSize> sizes;
    for (int layers = 1; layers <= 4; ++layers)
        sizes.append({true, layers});
    for (int layers = 4; layers <= 32; ++layers)
        sizes.append({false, layers});
    return sizes;
}

QString sizeName(const TargetSize &size)
{
    return QStringLiteral("%1 %2 layers").arg(size.compact ? "compact" : "full-range").arg(size.layers);
}

// A payload of @p kind and @p length: a pattern repeated and cut.
QByteArray payload(const QByteArray &pattern, int length)
{
    QByteArray data;
    data.reserve(length);
    while (data.size() < length)
        data += pattern;
    data.truncate(length);
    return data;
}

int symbolSide(const QByteArray &data)
{
    int endMode = 0;
    const BitBuffer stream = AztecBarcode::encodeData(data, &endMode);
    const std::optional<AztecSymbol> symbol = chooseAztecSymbol(stream, endMode);
    return symbol ? symbol->size.side() : std::numeric_limits<int>::max();
}

// The longest payload of the pattern that still fits a symbol of @p side:
// the fullest symbol of that size.
QByteArray fullestPayload(const QByteArray &pattern, int side)
{
    int fits = 0;
    int tooLong = 8192;
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (symbolSide(payload(pattern, middle)) <= side)
            fits = middle;
        else
            tooLong = middle;
    }
    return payload(pattern, fits);
}

// A text payload whose data stream is exactly @p bits long (bits >= 21):
// upper-case letters of five bits, then a digit latch and digits of four.
QByteArray payloadOfBits(int bits)
{
    const int digits = (4 * bits) % 5;
    const int letters = digits ? (bits - 5 - 4 * digits) / 5 : bits / 5;
    return QByteArray(letters, 'A') + QByteArray(digits, '7');
}

bool isDark(const QImage &image, int x, int y)
{
    const int centre = image.width() / 2;
    return qGray(image.pixel(centre + x, centre + y)) < 128;
}

} // namespace

class tst_AztecBarcode : public QObject
{
    Q_OBJECT

private slots:
    void factoryMakesAztec();
    void singleCharacterSymbol();
    void streamLengthDecidesSize_data();
    void streamLengthDecidesSize();
    void oversizedData_data();
    void oversizedData();
    void roundTrips_data();
    void roundTrips();
    void chosenPayloadsRoundTrip_data();
    void chosenPayloadsRoundTrip();
    void utf8TextCountsTheDesignator_data();
    void utf8TextCountsTheDesignator();
    void translucentColoursGiveOpaqueImage();

private:
    static void verifyRoundTrip(const QVariant &data, const QByteArray &bytes, int side);
};

void tst_AztecBarcode::factoryMakesAztec()
{
    const std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    QVERIFY(barcode);
    QCOMPARE(barcode->format(), BarcodeType::Aztec);
    QCOMPARE(barcode->dimensions(), Dimensionality::Matrix);
}

void tst_AztecBarcode::singleCharacterSymbol()
{
    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    barcode->setData(QStringLiteral("A"));
    const QImage image = barcode->toImage(QSizeF(15, 15));
    QCOMPARE(image.size(), QSize(15, 15));
    QCOMPARE(image.format(), QImage::Format_RGB32);

    // Bullseye: the centre and the rings at distances 2 and 4 dark.
    for (int r = 0; r <= 4; ++r) {
        for (int i = -r; i <= r; ++i) {
            const bool dark = r % 2 == 0;
            QCOMPARE(isDark(image, i, -r), dark);
            QCOMPARE(isDark(image, -r, i), dark);
            QCOMPARE(isDark(image, i, r), dark);
            QCOMPARE(isDark(image, r, i), dark);
        }
    }
    // One layer and one data word: the mode message is all zero, so the
    // ring at distance 5 shows only the six orientation modules.
    const QList<QPoint> marks = {{-5, -5}, {-4, -5}, {-5, -4}, {5, -5}, {5, -4}, {5, 4}};
    int darkOnRing = 0;
    for (int y = -5; y <= 5; ++y) {
        for (int x = -5; x <= 5; ++x) {
            if (qMax(qAbs(x), qAbs(y)) != 5)
                continue;
            darkOnRing += isDark(image, x, y);
            QCOMPARE(isDark(image, x, y), marks.contains(QPoint(x, y)));
        }
    }
    QCOMPARE(darkOnRing, 6);

    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::Aztec);
    QVERIFY(reading.valid);
    QCOMPARE(reading.bytes, QByteArray("A"));
}

void tst_AztecBarcode::streamLengthDecidesSize_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("side");

    const struct
    {
        int bits;
        int side;
    } rows[] = {
        {80, 15}, {81, 19}, {184, 19}, {185, 23}, {314, 23}, {315, 27}, {468, 27}, {469, 31}, {15375, 151},
    };
    for (const auto &row : rows)
        QTest::addRow("%d bits", row.bits) << row.bits << row.side;
}

void tst_AztecBarcode::streamLengthDecidesSize()
{
    QFETCH(int, bits);
    QFETCH(int, side);
    const QByteArray data = payloadOfBits(bits);
    QCOMPARE(AztecBarcode::encodeData(data).size(), bits);
    verifyRoundTrip(data, data, side);
}

void tst_AztecBarcode::oversizedData_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("bits");

    QTest::newRow("15376 bits") << QVariant(payloadOfBits(15376)) << 15376;
    QTest::newRow("1 MB of text") << QVariant(QByteArray(1 << 20, 'A')) << 5 * (1 << 20);
    // Binary Shifts of 2078 bytes: 5 + 5 + 11 bits of header each.
    const int runs = ((1 << 20) + 2077) / 2078;
    QTest::newRow("1 MB of bytes") << QVariant(QByteArray(1 << 20, '\xe9')) << 8 * (1 << 20) + 21 * runs;
    // 21 bits of ECI designator, one Binary Shift of 1917 bytes (21 bits of
    // header), 24 bits per ideograph: 15378 bits, where 15357 would still fit.
    QTest::newRow("639 ideographs, over by the designator")
        << QVariant(QString(639, QChar(0x65e5))) << 21 + 21 + 24 * 639;
}

void tst_AztecBarcode::oversizedData()
{
    QFETCH(QVariant, data);
    QFETCH(int, bits);

    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    if (data.typeId() == QMetaType::QString)
        barcode->setData(data.toString());
    else
        barcode->setData(data.toByteArray());
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("data too large for Aztec code %1").arg(bits)));
    QVERIFY(barcode->toImage(QSizeF(1000, 1000)).isNull());
    QCOMPARE(barcode->minimumSize(), QSizeF(0, 0));
}

void tst_AztecBarcode::roundTrips_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("side");

    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    const struct
    {
        const char *kind;
        QByteArray pattern;
    } kinds[] = {
        {"mixed-mode text", "Aztec @home_base | ~Tilde^ MiXed\tCASE `quoted` \\path\x7f "},
        {"digits with punctuation", "2024-06-30, 12:45:07.5; +49 (30) 1234/567 = 99.9% "},
        {"CR LF and full stop pairs", "Line one. Two\r\nThree: four, five. \r\n"},
        {"every byte value", everyByte},
        {"runs of 0x00 and 0xFF", QByteArray(40, '\0') + QByteArray(40, '\xff') + "x"},
    };
    for (const auto &kind : kinds) {
        for (const TargetSize &size : allSizes()) {
            const int side = AztecSymbolSize(size.compact, size.layers).side();
            QTest::addRow("%s, %s", kind.kind, qPrintable(sizeName(size))) << kind.pattern << side;
        }
    }
    QTest::newRow("every byte value once") << everyByte << AztecSymbolSize(false, 4).side();
}

void tst_AztecBarcode::roundTrips()
{
    QFETCH(QByteArray, pattern);
    QFETCH(int, side);
    const QByteArray data = fullestPayload(pattern, side);
    verifyRoundTrip(data, data, side);
}

void tst_AztecBarcode::chosenPayloadsRoundTrip_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("side");

    const int compact4 = AztecSymbolSize(true, 4).side();
    const int full4 = AztecSymbolSize(false, 4).side();
    const int full23 = AztecSymbolSize(false, 23).side();
    const auto bytesRow = [](const char *name, const QByteArray &data, int side) {
        QTest::newRow(name) << QVariant(data) << data << side;
    };

    // Fit four compact layers by bit count, but stuff into more than the 64
    // data words a compact mode message can count.
    bytesRow("53 zero bytes: 64 words in compact", QByteArray(53, '\0'), compact4);
    bytesRow("54 zero bytes: 65 words in full-range", QByteArray(54, '\0'), full4);
    bytesRow("55 zero bytes: 66 words in full-range", QByteArray(55, '\0'), full4);
    bytesRow("54 0xFF bytes: 65 words in full-range", QByteArray(54, '\xff'), full4);

    // 12-bit words whose last word holds one or two data bits: the eleven or
    // ten filling ones would read as a Binary Shift of 31 bytes.
    bytesRow("upper, last word filled with 11 bits", QByteArray(1577, 'A'), full23);
    bytesRow("upper, last word filled with 10 bits", QByteArray(1582, 'A'), full23);
    bytesRow("lower, last word filled with 11 bits", QByteArray(1576, 'a'), full23);
    bytesRow("mixed, last word filled with 11 bits", QByteArray(1576, '@'), full23);

    const QString latin1 = QStringLiteral("Gr\u00fc\u00dfe \u00e0 \u00e9t\u00e9: 12,50 \u00a3");
    QTest::newRow("text payload as Latin-1") << QVariant(latin1) << latin1.toLatin1() << 23;
}

void tst_AztecBarcode::chosenPayloadsRoundTrip()
{
    QFETCH(QVariant, data);
    QFETCH(QByteArray, bytes);
    QFETCH(int, side);
    verifyRoundTrip(data, bytes, side);
}

void tst_AztecBarcode::utf8TextCountsTheDesignator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");

    // n ideographs of three UTF-8 bytes: 21 bits of ECI designator, 21 of
    // Binary Shift header (more than 31 bytes), 24n of data. The sizes
    // follow the 77 % rule: compact 4 layers up to 468 bits, compact 3 up
    // to 314, the largest symbol up to 15375.
    const auto ideographs = [](int n) {
        return QString(n, QChar(0x6587));
    };
    QTest::newRow("17 ideographs, 450 bits") << ideographs(17) << AztecSymbolSize(true, 4).side();
    QTest::newRow("18 ideographs, 474 bits (453 without designator)")
        << ideographs(18) << AztecSymbolSize(false, 4).side();
    QTest::newRow("638 ideographs, 15354 bits: the largest symbol")
        << ideographs(638) << AztecSymbolSize(false, 32).side();
    // The euro sign, then Upper letters: 21 + 5 (B/S) + 5 (length 3) + 24
    // + 5n bits; compact 2 layers hold up to 184 bits.
    QTest::newRow("euro sign and 25 letters, 180 bits")
        << (QString(QChar(0x20ac)) + QString(25, u'A')) << AztecSymbolSize(true, 2).side();
    QTest::newRow("euro sign and 26 letters, 185 bits (164 without designator)")
        << (QString(QChar(0x20ac)) + QString(26, u'A')) << AztecSymbolSize(true, 3).side();
}

void tst_AztecBarcode::utf8TextCountsTheDesignator()
{
    QFETCH(QString, text);
    QFETCH(int, side);

    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    barcode->setData(text);
    QCOMPARE(barcode->minimumSize(), QSizeF(side, side));
    const ZebrikTest::Reading reading =
        ZebrikTest::readSymbol(barcode->toImage(QSizeF(3 * side, 3 * side)), ZXing::BarcodeFormat::Aztec);
    QVERIFY(reading.valid);
    QCOMPARE(reading.text, text);
}

void tst_AztecBarcode::translucentColoursGiveOpaqueImage()
{
    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    barcode->setData(QByteArray("translucent"));
    barcode->setForegroundColor(QColor(0, 0, 0, 160));
    barcode->setBackgroundColor(QColor(255, 255, 255, 40));
    const QImage image = barcode->toImage(QSizeF(19, 19));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QSet<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            pixels.insert(image.pixel(x, y));
    }
    QCOMPARE(pixels.size(), 2); // every dark module alike, every light one alike
    for (QRgb pixel : pixels)
        QCOMPARE(qAlpha(pixel), 255);
    QVERIFY(pixels.contains(qRgb(255, 255, 255)));
    QCOMPARE(ZebrikTest::readSymbol(image, ZXing::BarcodeFormat::Aztec).bytes, QByteArray("translucent"));
}

// Renders @p data at one pixel per module in black on white, and at three
// pixels per module in dark blue on light yellow, and reads both back.
void tst_AztecBarcode::verifyRoundTrip(const QVariant &data, const QByteArray &bytes, int side)
{
    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    if (data.typeId() == QMetaType::QString)
        barcode->setData(data.toString());
    else
        barcode->setData(data.toByteArray());

    const QImage symbol = barcode->toImage(QSizeF(side, side));
    QCOMPARE(symbol.size(), QSize(side, side));
    ZebrikTest::Reading reading = ZebrikTest::readSymbol(symbol, ZXing::BarcodeFormat::Aztec);
    QVERIFY2(reading.valid, "scale 1 not read");
    QCOMPARE(reading.bytes, bytes);

    barcode->setForegroundColor(QColor(20, 30, 110));
    barcode->setBackgroundColor(QColor(255, 250, 205));
    const QImage scaled = barcode->toImage(QSizeF(3 * side + 2, 3 * side + 2));
    QCOMPARE(scaled.size(), QSize(3 * side, 3 * side));
    reading = ZebrikTest::readSymbol(scaled, ZXing::BarcodeFormat::Aztec);
    QVERIFY2(reading.valid, "scale 3 in colour not read");
    QCOMPARE(reading.bytes, bytes);
}

QTEST_MAIN(tst_AztecBarcode)
#include "tst_aztecbarcode.moc"
