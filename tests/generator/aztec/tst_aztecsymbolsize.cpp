// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <aztec/aztecbarcode_p.h>
#include <aztec/aztecsymbolsize_p.h>

#include <QtTest/QtTest>

using namespace Zebrik;

// Tests the choice of symbol size in two stages: first from the length of the stream alone, then
// from the number of words after stuffing, which can overrule the first. Between them come the
// figures other steps build on: ring positions, word size, field and capacity.
class tst_AztecSymbolSize : public QObject
{
    Q_OBJECT

private slots:
    void sizeByStreamBits_data();
    void sizeByStreamBits();
    void smallFullRangeSymbolsAreNeverChosen();
    void ringDistances();
    void wordSizeAndField_data();
    void wordSizeAndField();
    void stuffedWordCountDecidesCompactness_data();
    void stuffedWordCountDecidesCompactness();
};

// Rows come in pairs on both sides of a limit. The limits shown for compact symbols and for 32
// layers are 77 % of the symbol's capacity, rounded down: 104 bits give 80, 240 give 184, 408 give
// 314, 608 give 468 and 19968 give 15375. The rest is left for check words.
void tst_AztecSymbolSize::sizeByStreamBits_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("side");

    QTest::newRow("1 bit: compact 1 layer") << 1 << true << true << 1 << 15;
    QTest::newRow("80 bits: compact 1 layer") << 80 << true << true << 1 << 15;
    QTest::newRow("81 bits: compact 2 layers") << 81 << true << true << 2 << 19;
    QTest::newRow("184 bits: compact 2 layers") << 184 << true << true << 2 << 19;
    QTest::newRow("185 bits: compact 3 layers") << 185 << true << true << 3 << 23;
    QTest::newRow("314 bits: compact 3 layers") << 314 << true << true << 3 << 23;
    QTest::newRow("315 bits: compact 4 layers") << 315 << true << true << 4 << 27;
    QTest::newRow("468 bits: compact 4 layers") << 468 << true << true << 4 << 27;
    QTest::newRow("469 bits: full-range 4 layers") << 469 << true << false << 4 << 31;
    QTest::newRow("542 bits: full-range 4 layers") << 542 << true << false << 4 << 31;
    QTest::newRow("543 bits: full-range 5 layers") << 543 << true << false << 5 << 37;
    QTest::newRow("15375 bits: full-range 32 layers") << 15375 << true << false << 32 << 151;
    // Compactness, layers and side are only placeholders here; the test returns before it reads
    // them.
    QTest::newRow("15376 bits: too large") << 15376 << false << false << 0 << 0;
}

void tst_AztecSymbolSize::sizeByStreamBits()
{
    QFETCH(int, bits);
    QFETCH(bool, fits);
    QFETCH(bool, compact);
    QFETCH(int, layers);
    QFETCH(int, side);

    const std::optional<AztecSymbolSize> size = AztecSymbolSize::forStreamBits(bits);
    QCOMPARE(size.has_value(), fits);
    if (!fits)
        return;
    QCOMPARE(size->isCompact(), compact);
    QCOMPARE(size->layers(), layers);
    QCOMPARE(size->side(), side);
}

// Tries every length that fits, up to the limit of 15375 bits. Besides the rule in its name it
// checks that a longer stream never gets a smaller symbol.
void tst_AztecSymbolSize::smallFullRangeSymbolsAreNeverChosen()
{
    int previousSide = 0;
    for (int bits = 1; bits <= 15375; ++bits) {
        const std::optional<AztecSymbolSize> size = AztecSymbolSize::forStreamBits(bits);
        QVERIFY(size);
        // The loop has no row names, so the message carries the stream length that failed.
        QVERIFY2(size->isCompact() || size->layers() >= 4, qPrintable(QString::number(bits)));
        QVERIFY(size->side() >= previousSide);
        previousSide = size->side();
    }
}

void tst_AztecSymbolSize::ringDistances()
{
    // Full-range layers skip the reference grid lines at multiples of 16.
    const QList<int> expectedOuter = {9,  11, 13, 15, 18, 20, 22, 24, 26, 28, 30, 33, 35, 37, 39, 41,
                                      43, 45, 47, 50, 52, 54, 56, 58, 60, 62, 65, 67, 69, 71, 73, 75};
    // Built with the largest layer count so that each layer from 1 to 32 can be asked for.
    const AztecSymbolSize full(false, 32);
    QList<int> outer;
    for (int layer = 1; layer <= 32; ++layer) {
        outer << full.outerDistance(layer);
        const int inner = full.innerDistance(layer);
        // A layer is two modules wide, so its inner ring normally lies one module inside the
        // outer. Layers 12 and 27 straddle a grid line and lie two apart: 31 and 33 around 32, 63
        // and 65 around 64. At 16 and 48 the line falls between two layers, so only the outer
        // distances jump.
        QCOMPARE(inner, layer == 12 ? 31 : layer == 27 ? 63 : outer.last() - 1);
    }
    QCOMPARE(outer, expectedOuter);

    // Compact symbols have no grid lines, so the distances grow evenly by two per layer: layer 1
    // has 6 and 7, which gives the side 2 × 7 + 1 = 15.
    const AztecSymbolSize compact(true, 4);
    for (int layer = 1; layer <= 4; ++layer) {
        QCOMPARE(compact.innerDistance(layer), 4 + 2 * layer);
        QCOMPARE(compact.outerDistance(layer), 5 + 2 * layer);
    }
}

// Rows sit on both sides of each change of word size they cover. The highest bit set in the
// polynomial is the word size, as in 0x43 with bit 6, so the two must change together. Capacity is
// (88 + 16 × layers) × layers for compact and (112 + 16 × layers) × layers for full-range symbols,
// in bits, and need not be a multiple of the word size.
void tst_AztecSymbolSize::wordSizeAndField_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("wordSize");
    QTest::addColumn<int>("polynomial");
    QTest::addColumn<int>("capacity");

    QTest::newRow("compact 1") << true << 1 << 6 << 0x43 << 104;
    QTest::newRow("compact 2") << true << 2 << 6 << 0x43 << 240;
    QTest::newRow("compact 3") << true << 3 << 8 << 0x12D << 408;
    QTest::newRow("compact 4") << true << 4 << 8 << 0x12D << 608;
    QTest::newRow("full 8") << false << 8 << 8 << 0x12D << 1920;
    QTest::newRow("full 9") << false << 9 << 10 << 0x409 << 2304;
    QTest::newRow("full 22") << false << 22 << 10 << 0x409 << 10208;
    QTest::newRow("full 23") << false << 23 << 12 << 0x1069 << 11040;
    QTest::newRow("full 32") << false << 32 << 12 << 0x1069 << 19968;
}

void tst_AztecSymbolSize::wordSizeAndField()
{
    QFETCH(bool, compact);
    QFETCH(int, layers);
    QFETCH(int, wordSize);
    QFETCH(int, polynomial);
    QFETCH(int, capacity);

    const AztecSymbolSize size(compact, layers);
    QCOMPARE(size.wordSize(), wordSize);
    QCOMPARE(size.fieldPolynomial(), polynomial);
    QCOMPARE(size.capacityBits(), capacity);
}

// Runs of equal bytes stuff a bit into nearly every word. The compact mode
// message counts at most 64 data words; past that a stream short enough for
// four compact layers goes into a full-range symbol.
void tst_AztecSymbolSize::stuffedWordCountDecidesCompactness_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("dataWords");
    QTest::addColumn<bool>("compact");

    // The stream has 5 + 5 + 11 + 53 × 8 = 445 bits. The first three words use up 23 of them; the
    // other 422 are zeros, seven to each stuffed word, which makes 61 more words and 64 in all.
    // One more byte adds a 65th.
    QTest::newRow("53 zero bytes: 64 words, compact") << QByteArray(53, '\0') << 445 << 64 << true;
    QTest::newRow("54 zero bytes: 65 words, full-range") << QByteArray(54, '\0') << 453 << 65 << false;
    QTest::newRow("55 zero bytes: 66 words, full-range") << QByteArray(55, '\0') << 461 << 66 << false;
    QTest::newRow("53 0xFF bytes: 64 words, compact") << QByteArray(53, '\xff') << 445 << 64 << true;
    QTest::newRow("54 0xFF bytes: 65 words, full-range") << QByteArray(54, '\xff') << 453 << 65 << false;
}

void tst_AztecSymbolSize::stuffedWordCountDecidesCompactness()
{
    QFETCH(QByteArray, data);
    QFETCH(int, bits);
    QFETCH(int, dataWords);
    QFETCH(bool, compact);

    int endMode = 0;
    const BitBuffer stream = AztecBarcode::encodeData(data, &endMode);
    QCOMPARE(stream.size(), bits);
    // By length alone each row would be compact, so a full-range result below can only come from
    // the word count.
    QCOMPARE(AztecSymbolSize::forStreamBits(bits)->isCompact(), true);

    const std::optional<AztecSymbol> symbol = chooseAztecSymbol(stream, endMode);
    QVERIFY(symbol);
    QCOMPARE(symbol->size.isCompact(), compact);
    QCOMPARE(symbol->size.layers(), 4);
    QCOMPARE(symbol->dataWordCount(), dataWords);
    // Compact and full-range symbols of four layers both use 8-bit words, so the fixed 8 holds for
    // either outcome.
    QCOMPARE(symbol->dataWords, AztecBarcode::stuffBits(stream, 8));
    // Strictly less, so that at least one word is left for error correction.
    QVERIFY(symbol->dataWordCount() < symbol->size.totalWords());
}

QTEST_APPLESS_MAIN(tst_AztecSymbolSize)
#include "tst_aztecsymbolsize.moc"
