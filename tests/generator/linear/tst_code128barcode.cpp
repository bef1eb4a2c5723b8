// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <linear/code128barcode_p.h>

#include "lineartestsupport.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

// The modules of a symbol made of these values, then the stop pattern.
BitBuffer modulesOf(const QList<int> &values)
{
    // The check symbol has to be among the values, since nothing is computed here; a wrong one
    // from encode() therefore shows up as a difference. Five values give 5 * 11 + 13 = 68 modules.
    BitBuffer modules;
    for (const int value : values)
        modules.appendHighFirst(Code128Barcode::patternFor(value), 11);
    // The stop pattern has 13 modules where the other symbols have 11, because it ends in an extra
    // bar two modules wide.
    modules.appendHighFirst(Code128Barcode::StopPattern, 13);
    return modules;
}

// One pixel per module and one pixel high, with ten pixels of quiet zone at either side; the
// offsets in the tests below rest on that. symbolValues() also needs the default colours, as it
// compares with opaque black and white.
QImage unscaledImage(const QByteArray &payload, const QColor &foreground = Qt::black,
                     const QColor &background = Qt::white)
{
    return LinearTestSupport::unscaledImage(BarcodeType::Code128, payload, foreground, background);
}

} // namespace

// Checks the encoder at three levels: the modules from encode() against listed symbol values, the
// pixels of the drawn image, and the text that ZXing reads back. Qt Test finds the private slots
// through the meta-object and runs a slot once for each row of its _data() partner.
class tst_Code128Barcode : public QObject
{
    Q_OBJECT

private slots:
    void symbolValues_data();
    void symbolValues();
    void emptyDataEncodesNothing();
    void imageLayoutAndColours();
    void tracesEverySymbolWhenDebugIsEnabled();
    void roundTrip_data();
    void roundTrip();
    void longPayloadKeepsItsCheckSymbol();
};

void tst_Code128Barcode::symbolValues_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QList<int>>("values"); // start, data and code set symbols, check
    // Pixels: 11 for each value, 13 for the stop and two quiet zones of 10, so five values make 55
    // + 13 + 20 = 88.
    QTest::addColumn<int>("width");

    using L = QList<int>;
    // The check is the start value plus each later value times its position, modulo 103: 104 + 1 *
    // 33 + 2 * 34 + 3 * 35 = 310, and 310 % 103 = 1.
    QTest::newRow("letters start in B") << QByteArray("ABC") << L{104, 33, 34, 35, 1} << 88;
    QTest::newRow("four digits alone start in C") << QByteArray("1234") << L{105, 12, 34, 82} << 77;
    QTest::newRow("two digits alone start in C") << QByteArray("12") << L{105, 12, 14} << 66;
    // Set C would gain nothing: 12, a switch to B and 19 are three symbols, as many as three
    // digits in B.
    QTest::newRow("three digits stay in B") << QByteArray("123") << L{104, 17, 18, 19, 8} << 88;
    QTest::newRow("digits then a letter stay in B") << QByteArray("12A") << L{104, 17, 18, 33, 50} << 88;
    QTest::newRow("odd digit run leaves C for its last digit")
        << QByteArray("1234567") << L{105, 12, 34, 56, 100, 23, 44} << 110;
    // Inside text a digit run pays for two switches, 99 into C and 100 back to B. Five digits cost
    // five symbols either way and stay in B; six cost 99, 12, 34, 56, 100, which is one symbol
    // less than in B.
    QTest::newRow("five inner digits stay in B")
        << QByteArray("A12345B") << L{104, 33, 17, 18, 19, 20, 21, 34, 44} << 132;
    QTest::newRow("six inner digits go to C")
        << QByteArray("A123456B") << L{104, 33, 99, 12, 34, 56, 100, 34, 80} << 132;
    // At the end of the data there is no switch back, so four digits already gain: 99, 12, 34
    // instead of four symbols.
    QTest::newRow("four digits at the end go to C") << QByteArray("A1234") << L{104, 33, 99, 12, 34, 95} << 99;
    QTest::newRow("lower case then digits") << QByteArray("abc123456") << L{104, 65, 66, 67, 99, 12, 34, 56, 9} << 132;
    // 98 moves just the next character to set A, where a tab is 64 + 9 = 73; the b after it is in
    // B again.
    QTest::newRow("one control character is shifted") << QByteArray("a\tb") << L{104, 65, 98, 73, 66, 24} << 99;
    // The literal is split because a hex escape swallows the hex digits after it: written in one
    // piece, \x02ab would be a single escape.
    QTest::newRow("control characters first start in A") << QByteArray("\x01\x02"
                                                                       "ab")
                                                         << L{103, 65, 66, 100, 65, 66, 57} << 110;
    QTest::newRow("a run of control characters latches to A")
        << QByteArray("ab\x01\x02\x03"
                      "cd")
        << L{104, 65, 66, 101, 65, 66, 67, 100, 67, 68, 45} << 154;
    // The rows above are the symbols of ASCII payloads as they were before
    // FNC4 existed: they must stay bit for bit the same.
    QTest::newRow("a byte above 0x7F takes FNC4 in B") << QByteArray("12345678\xe9"
                                                                     "AB")
                                                       << L{105, 12, 34, 56, 78, 100, 100, 73, 33, 34, 65} << 154;
    // FNC4 adds 128 to the next character: 0xE9 - 0x80 is 105, and 105 - 32 = 73 in set B. Its
    // value is 100 in B and 101 in A; the same numbers coming from another set mean a switch to B
    // or A.
    QTest::newRow("only a byte above 0x7F") << QByteArray("\xe9") << L{104, 100, 73, 41} << 77;
    QTest::newRow("an extended control character takes FNC4 in A") << QByteArray("\x81") << L{103, 101, 65, 25} << 77;
    // Two FNC4 in a row latch: 2 + 3 = 5 symbols instead of 3 * 2 = 6, with no unlatching needed
    // at the end.
    QTest::newRow("three extended bytes at the end latch")
        << QByteArray("\xe9\xe9\xe9") << L{104, 100, 100, 73, 73, 73, 44} << 110;
    // Before more plain text the latch has to be undone by two further FNC4: 2 + 5 + 2 = 9 symbols
    // against 10 with one FNC4 per byte. With four bytes both ways cost 8, and the next row
    // expects the single ones.
    QTest::newRow("five inner extended bytes latch and unlatch")
        << QByteArray("a\xe9\xe9\xe9\xe9\xe9"
                      "b")
        << L{104, 65, 100, 100, 73, 73, 73, 73, 73, 100, 100, 66, 26} << 176;
    QTest::newRow("four inner extended bytes take one FNC4 each")
        << QByteArray("a\xe9\xe9\xe9\xe9"
                      "b")
        << L{104, 65, 100, 73, 100, 73, 100, 73, 100, 73, 66, 49} << 165;
}

void tst_Code128Barcode::symbolValues()
{
    QFETCH(QByteArray, payload);
    QFETCH(QList<int>, values);
    QFETCH(int, width);

    const BitBuffer modules = Code128Barcode::encode(payload);
    QCOMPARE(modules, modulesOf(values));

    // The drawing is compared with the modules already checked above, so a failure from here on
    // lies in the image and not in the choice of symbols.
    const QImage image = unscaledImage(payload);
    QCOMPARE(image.size(), QSize(width, 1));
    for (int i = 0; i < modules.size(); ++i)
        QCOMPARE(image.pixel(10 + i, 0), modules.bitAt(i) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

void tst_Code128Barcode::emptyDataEncodesNothing()
{
    // Not even start, check and stop remain for an empty payload.
    QCOMPARE(Code128Barcode::encode(QByteArray()).size(), 0);
}

void tst_Code128Barcode::imageLayoutAndColours()
{
    // Bars come out opaque; the background keeps its alpha.
    const QColor foreground(10, 20, 30, 100);
    const QColor background(250, 240, 230, 60);
    const QImage image = unscaledImage("Zebrik 128", foreground, background);
    // This format is not premultiplied, so a translucent background reads back with its exact
    // colour components.
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    const QRgb bar = qRgba(10, 20, 30, 255);
    const QRgb space = background.rgba();

    const int width = image.width();
    for (int x = 0; x < 10; ++x) {
        QCOMPARE(image.pixel(x, 0), space);
        QCOMPARE(image.pixel(width - 1 - x, 0), space);
    }
    // Start B, 11010010000, at the left; the stop's final bar at the right.
    const char *startB = "11010010000";
    for (int i = 0; i < 11; ++i)
        QCOMPARE(image.pixel(10 + i, 0), startB[i] == '1' ? bar : space);
    // The symbol ends at width - 11, just before the quiet zone; the last bar covers two pixels
    // and has a space before it.
    QCOMPARE(image.pixel(width - 12, 0), bar);
    QCOMPARE(image.pixel(width - 11, 0), bar);
    QCOMPARE(image.pixel(width - 13, 0), space);
}

void tst_Code128Barcode::tracesEverySymbolWhenDebugIsEnabled()
{
    // Filter rules hold for the whole process, hence the reset at the end: otherwise the slots
    // that run later would print their symbols too.
    QLoggingCategory::setFilterRules(QStringLiteral("ox.zebrik.debug=true"));
    // 'a', tab, 'b': Start B, a, Shift, tab in A, b, check (sum 848).
    QTest::ignoreMessage(QtDebugMsg, "start symbol: 104 1680");
    // After the symbol value comes its pattern as a number: Start B, 11010010000 in binary, is the
    // 1680 above.
    QTest::ignoreMessage(QtDebugMsg, "data symbol: 65 1200");
    QTest::ignoreMessage(QtDebugMsg, "op symbol: 98 1954");
    QTest::ignoreMessage(QtDebugMsg, "data symbol: 73 1076");
    QTest::ignoreMessage(QtDebugMsg, "data symbol: 66 1158");
    // The sum is logged before the division: 104 + 65 + 2 * 98 + 3 * 73 + 4 * 66 = 848. The symbol
    // is 848 % 103 = 24, with the pattern 1868.
    QTest::ignoreMessage(QtDebugMsg, "checksum: 848 1868");
    Code128Barcode::encode("a\tb");
    QLoggingCategory::setFilterRules(QString());
}

void tst_Code128Barcode::roundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expected");

    LinearTestSupport::addAsciiRows();
    // Digit runs where code set C pays off or not at the ends of the data.
    const QByteArray digits = "98765432109876543210";
    // Odd and even lengths both matter, as set C packs digits in pairs. The control character
    // beside the run is not in set B, so the run also meets a change to set A.
    for (int length = 1; length <= 20; ++length) {
        const QByteArray run = digits.left(length);
        QTest::addRow("%d digits then a control character", length)
            << QVariant(run + "\x1f") << QString::fromLatin1(run + "\x1f");
        QTest::addRow("a control character then %d digits", length)
            << QVariant("\x04" + run) << QString::fromLatin1("\x04" + run);
    }
    QTest::newRow("shifts both ways") << QVariant(QByteArray("a\tb\x01"
                                                             "c"
                                                             "AB\x02\x03`x"))
                                      << QStringLiteral("a\tb\x01"
                                                        "cAB\x02\x03`x");
    QTest::newRow("text payload") << QVariant(QStringLiteral("Zebrik 0123456789 zebra"))
                                  << QStringLiteral("Zebrik 0123456789 zebra");
    QTest::newRow("bytes above 0x7F") << QVariant(QByteArray("12345678\xe9"
                                                             "AB\xff"))
                                      << QStringLiteral("12345678\u00e9AB\u00ff");
}

void tst_Code128Barcode::roundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expected);
    LinearTestSupport::verifyRoundTrip(BarcodeType::Code128, payload, expected, ZXing::BarcodeFormat::Code128);
}

void tst_Code128Barcode::longPayloadKeepsItsCheckSymbol()
{
    // 10000 lower-case letters in code set B weigh about 3.7e9 in the check
    // sum: past 32 bits, which once gave a wrong or out-of-range check symbol.
    // (The ZXing reader overflows there itself, so the sum is redone here.)
    const QByteArray payload = QByteArray("zebra").repeated(2000);
    // The start symbol counts once and the letters count by position from 1; in set B a letter's
    // value is its code minus 32, so the first z adds 1 * 90.
    qint64 sum = Code128Barcode::StartB;
    for (int i = 0; i < payload.size(); ++i)
        sum += qint64(i + 1) * (payload[i] - 32);
    const BitBuffer modules = Code128Barcode::encode(payload);
    // With neither digits nor control characters a letter is one symbol: 10000 letters, start and
    // check make 11 * 10002 + 13 = 110035 modules.
    QCOMPARE(modules.size(), 11 * (payload.size() + 2) + 13);

    BitBuffer expectedEnd;
    expectedEnd.appendHighFirst(Code128Barcode::patternFor(int(sum % 103)), 11);
    expectedEnd.appendHighFirst(Code128Barcode::StopPattern, 13);
    // The last 24 modules are the check symbol and the stop, so the comparison starts at 110035 -
    // 24 = 110011.
    const int checkStart = modules.size() - expectedEnd.size();
    for (int i = 0; i < expectedEnd.size(); ++i)
        QCOMPARE(modules.bitAt(checkStart + i), expectedEnd.bitAt(i));
}

QTEST_GUILESS_MAIN(tst_Code128Barcode)
#include "tst_code128barcode.moc"
