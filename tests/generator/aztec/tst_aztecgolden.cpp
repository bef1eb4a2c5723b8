// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Golden Aztec symbols, compared module by module. A round trip through a
// reader forgives a few misplaced modules, since the reader corrects them as
// errors; these pictures do not.
//
// Source of both pictures: zint 2.11 (an independent encoder) with
// `zint --barcode=92 --dump`, at the same symbol size (`--vers=1` for the
// compact symbol, `--vers=16` for full-range 12 layers), converted to rows of
// X (dark) and . (light). The code words were worked out from ISO/IEC
// 24778:2008 (Upper and Lower code values, bit stuffing, Reed–Solomon over
// the field of the code word size) with a separate small script.

#include <aztec/aztecbarcode_p.h>
#include <aztec/aztecfields_p.h>
#include <aztec/aztecsymbolsize_p.h>
#include <aztec/reedsolomonencoder_p.h>

#include <Zebrik/barcode.h>

#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

// "Zebrik Aztec", compact, 1 layer, 6-bit words over GF(64).
// Codes (5 bits): Z 27, L/L 28, e 6, b 3, r 19, i 10, k 12, space 1,
// U/S 28, A 2, z 27, t 21, e 6, c 4: 70 bits.
// Data words (no stuffing; the last filled with ones):
//   55 48 48 57 42 24 7 32 45 53 12 19
// Check words (17 − 12): 17 4 20 32 42
// Mode message (layers − 1 = 0, data words − 1 = 11): 0 11, checks 9 10 15 5 11
// One row of the picture per line.
// clang-format off
const char *const CompactPicture[] = {
    "..XXX..X.......",
    "XX.......XX.X.X",
    ".XXX....X.X.X..",
    "XXXXXXXXXXXXXX.",
    "XXXX.......XXXX",
    "..XX.XXXXX.XX..",
    "...X.X...X.X.X.",
    "XXXX.X.X.X.X...",
    "..XX.X...X.XXXX",
    "...X.XXXXX.XX..",
    "XXXX.......X.X.",
    "X..XXXXXXXXXXX.",
    ".X...XXXX.X..XX",
    "...X...XX....X.",
    "XXX.X...XX..XXX",
};

// ("ZEBRIK AZTEC CODE " × 28), first 500 characters, full-range, 12 layers
// (the layer that straddles the grid line at 32), 10-bit words over
// GF(1024), 8 leading zero bits (3648 = 364 × 10 + 8). 500 Upper codes of
// 5 bits, no stuffing: 250 data words, beginning 870 115 332 34 885 196 and
// ending 196 36; 114 check words, beginning 16 5 183 993 and ending 633 617.
// Mode message (layers − 1 = 11, data words − 1 = 249): 5 8 15 9, checks
// 1 5 4 8 0 6.
const char *const FullRangePicture[] = {
    "....X.X..X.X.X....X.....X..X......X...X.XX.X...X....X.X..X.X.X....X",
    ".X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.",
    "...XX.XX..X.XXX...X.XX....X....X..X.XXXXX......X..XXX.XX..X.XXX...X",
    ".X..XX.X..X.X.X..X.X.....X..X....X.X...X.XX.X...XX...X.X..X.X.X..X.",
    ".....X.XX..X.XXX...X.XX....X....X..X.XXXXX......X..XXX.XX..X.XXXX..",
    "XXXXX.X..X..X....X.X...X.XX.X...XX...X.X..X.X.X..X.X.....X..X...XX.",
    "..X...X....X....X..X.XXXXX......X..XXX.XX..X.XXX...X.XX....X.......",
    "XX......XX.X.X...XX.....X..X.....XX...X.XX.X...X.X..X.X..X.X..XX.X.",
    "..X..XX.X.X.XXX...X.XX....X....X..X.XXXXX......X..XXX.XX..X.......X",
    "XX.X.......X...X.X....X..X.....X.X..X.XX.X...X...XX.X..X.XX.X.X..X.",
    ".......XX.XXX..X..XX....X....X.X..XXXXX......X.XX.X.XX..X.XX..X.X..",
    ".XXX.....XX.X...XX.XX.X...X...X.XX..X.X.X...X....X.X..X.X.X.XX...XX",
    "X.XXXX.....X..XXX.XX......X.XXX.X.X..X.XXX..X.XX.....X..XX.........",
    ".X..X...XXX.XXX.XX..XXX.XXXXXX..XX.XXXXXXXXXX....X..X...X...X..X.X.",
    "X.XXXX.XX.XX....X.X.X.XX.XXXX..X....X.X..XXX...X...XXX....XXX......",
    ".XX.XXX.X.X...X.XX.X.XXX....XX.XXXXX.X.XXX.XX.XXXX.X..X.....XXX.XX.",
    "..X.X.XX....X.....X..X...X...XX.X.X..X.X..XXX.XX...X.X..XXX.X..X...",
    ".X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.",
    ".....XX.XXXXX..X.....X.X.XXX.XX.X...X....X.....X..X...XX..X.XX..X.X",
    "XXXXX.XX........XX.X..X.....X.XX.XX..XX.X.X......X.XX...X....X...X.",
    "......X....XXX.....XX..XXX....XX....XXXX..X...XXX..XXXX.X.......X..",
    ".X..X...X...X.XX.XX.XX..XX.X.X.XXXXXXX......X..XXX..X.X....X.XX.XX.",
    ".....XXXXX..X.....XXX.XXX.X..XXXX.X.XXX.XXX..X....XX..XX........X.X",
    "XX...........X...X.XXX...X.XXX..XXXXXX.X....XX...X..XXX..XX...XXXX.",
    "......XXXX.XX..XX.X.XXX....XX.X.X.X.X.X...X.....X.X...XX...X....X.X",
    "XX.X....XXX......XX.XXX.X.X..X.X.XXX....XX.XX.XXXX.XXX.XX...XXX..XX",
    "X.X.X...X.X...X.X.X..XX.X.XX.X.XX....XX.X..XX.X.X..X.....X....X....",
    ".XX......XX...X.XXX..X.X.XXXXXXXXXXXXXXXXX.X.X..XXXX...X....X.XX.XX",
    "X.XX.X.XX.XX...X..X..X...X.X...........XX.X..X.XX..X.X....X.X.X....",
    ".XX...X...X..XXXXXX.X....XXX.XXXXXXXXX.XX..X..X..XX.XX......XXXX.X.",
    "..X........X....X...X.XXX.XX.X.......X.XXXXX...XX..XXX..X.XX...X...",
    ".X..XX...XXXX...XX.XX.X.X..X.X.XXXXX.X.X.XX..XXX.X..XXXX....XX..XXX",
    "X.X.X..X....X.XX......X.X..X.X.X...X.X.X.X......X..X.X..XXX.X..X...",
    ".X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.",
    "..........XXXXXX..XXX.XXX..X.X.X...X.X.XX.....XX......X...X.....X..",
    ".XXXX.XX....X.XX.XXXX..XXX.X.X.XXXXX.X.X.X.X...XXXXX..X.X.XX.X..XX.",
    "......XXX...XX..X..X.X...X.X.X.......X.X.X....X.X.....XXX.X.X...X.X",
    ".X......X.....X.XXXX.XX.XX.X.XXXXXXXXX.X.XXXX....X..X...XXXX.XXX.X.",
    "....XXXXXX.XXX.X..XXXXX....X...........XX.XXX.X.X....XXXX..XX...X.X",
    "XX.XX...X.X.....XXX.X...XX.XXXXXXXXXXXXXX.XXXXX.XXX.X.X.XX..XXX.XX.",
    "..X.X...X...X.XXX..XXX..X....X..X..X.X....XX.XX.X....X...X.XX.X....",
    ".X.X..X..X...XXX.X..XX...X..X....X.XX.XX.....XX..XXX...X......XX.XX",
    "X...XXXXX.........X..XX.XX.X..XX..X..X.X..X.XX....X..XX..X......X..",
    ".X.X..X......XXX.X.X...XX..X.X..XX..XX.......X.XXXXXX..X....XXXX.XX",
    ".....X..X.XX..X...X.X..X.XX..X....XXXXX.XX....X....XXXX...XX..X.X..",
    ".XX.X.X...X.X.X..X..XX.XXXXX.X.XXXXX..XX....X.XXXX.X.XXX....X...XXX",
    "..XXXX............X...X..XX.XXXXX.XX..X..XXX...XX.XX.XX.XXX.X..XX..",
    ".X.......XXX.XXX.XX.XXXX.XX....X.X..X.X.XXXX..X.XXX.XX....X...X..X.",
    "X.XXX.XX.......X..XXXX..XXX..XXX....XXX.XXXXXX....XX.X..X.XX...X...",
    ".X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.",
    "....XXX.X.......X.X.X...XXXXXX.X..XX..X..X..XXXXX....XXXX....XX.X.X",
    ".X..X.....X.X..XXXXX..X....X....XXX....X.XXX....XXXX.X..XXXX..XX.X.",
    "..X..XXX.XX.X...X.XXXX.X.X....X....X.....XX..XXXX.X.X.X...X.X.X.X..",
    "XXXXX.X...X..X.XXX.X...X.....X...X..........XX.XXXXX..X.XX...X..XX.",
    "..X...X..X.X..XXX..X..XX.XXX.X.......XXXXX.X.X.....X....X..X.......",
    "XX......X.XX...X.XX.X..X.X...X...XX.XX.X...X.....XX..X....X...XX.X.",
    "..X..XX.X..XX.XXX..X......XXXXX.X..X....X....XX.X...XXX..X.X......X",
    "XX.X.....X..X.X..X.X...X.XX.X...XX.....X..X.....XX...X.XX.X.X.X..X.",
    ".......X..XXX.X...XX.XXX.X......X.XXXX.X.X....X.....XX.X..XX..X.X..",
    ".XXX...X...X.X.X.X.X.X...X...X.XXX.X...X.....X..XX.....X..X.XX...XX",
    "X.XXX...XXXXX.X.X.....X....XX.X...XXX.X..XX.XXX.X.......XXXX.......",
    ".X..XX.XX.X...X..X...X..X.....X..X.X.X.X..X.X...XX...X.XX.X.X..X.X.",
    "X.XXXX.X.X....X.....XX.X..XXX.X...XX.XXX.X......X.XXXX.X.X.........",
    ".XXX...X.....X..XX.....X...X.X.X.X.X.X...X...X.XXX.X...X.....XX.XX.",
    "X..X......XXXXX.X..X....X....XX.X...XXX.X..XX.XXX..X......XXXXX....",
    ".X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.",
    "...X...X.XX.X...X......X..X.....X....X.X.X..X.X....X...X.XX.X...X.X",
};
// clang-format on

QStringList picture(const char *const *rows, int count)
{
    // The array arrives as a bare pointer that no longer knows its size, so the caller has to pass
    // count.
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::fromLatin1(rows[i]));
    return list;
}

// Takes one pixel as one module, so the image must be drawn at exactly one pixel per module and
// without a margin; at another scale the rows would not line up with the golden pictures. The
// result uses the same X and . notation as the pictures, which lets the test compare both
// character by character.
QStringList modulePicture(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        // A grey level below 128 counts as dark, so the result does not depend on the exact
        // colours.
        for (int x = 0; x < image.width(); ++x)
            row += qGray(image.pixel(x, y)) < 128 ? QLatin1Char('X') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

// The phrase has 18 characters, so 28 copies give 504 and left() cuts them to 500. It holds only
// capitals and spaces, which all have Upper codes: 500 × 5 = 2500 bits, exactly 250 words of 10
// bits with nothing to fill.
QByteArray fullRangePayload()
{
    return QByteArray("ZEBRIK AZTEC CODE ").repeated(28).left(500);
}

// Cuts the bits into numbers of wordSize bits, taking the earliest bit as the most significant.
// For example, 00001011 read in 4-bit words gives 0 and 11.
QList<int> words(const BitBuffer &bits, int wordSize)
{
    QList<int> list;
    // The bound admits whole words only, so the read never goes past the end; bits left over at
    // the end do not show up in the list.
    for (int i = 0; i + wordSize <= bits.size(); i += wordSize)
        list.append(bits.readHighFirst(i, wordSize));
    return list;
}

} // namespace

// Checks the same two payloads at two levels. everyModule goes through the public Barcode class
// and looks at the drawn picture; codeWords calls the encoding steps one by one and looks at the
// numbers in between. If only everyModule fails, the words are right and the place to look is the
// layout or the drawing; if codeWords fails too, start there.
class tst_AztecGolden : public QObject
{
    Q_OBJECT

private slots:
    void everyModule_data();
    void everyModule();
    void codeWords_data();
    void codeWords();
};

void tst_AztecGolden::everyModule_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    // std::size works here because the arrays still have their full type; inside picture() they
    // are only pointers. A row added to or removed from a picture is therefore counted without a
    // further change.
    QTest::newRow("compact, 1 layer") << QByteArray("Zebrik Aztec")
                                      << picture(CompactPicture, int(std::size(CompactPicture)));
    QTest::newRow("full-range, 12 layers")
        << fullRangePayload() << picture(FullRangePicture, int(std::size(FullRangePicture)));
}

void tst_AztecGolden::everyModule()
{
    // No size or layer count is set on the barcode, so a match also shows that the default choice
    // of size agrees with the picture.
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);

    std::optional<Barcode> barcode = Barcode::create(BarcodeType::Aztec);
    barcode->setData(payload);
    // The minimum size is what yields one pixel per module, as modulePicture needs.
    const QStringList actual = modulePicture(barcode->toImage(barcode->minimumSize()));
    // Has to come before the loops: a failed QCOMPARE leaves the function, so expected.at(y) is
    // not asked for a row that does not exist. It also catches a wrong symbol size, a scaled image
    // or an added margin before single modules are compared.
    QCOMPARE(actual.size(), expected.size());
    for (int y = 0; y < actual.size(); ++y) {
        for (int x = 0; x < actual.at(y).size(); ++x) {
            // The first module that differs ends the test, since QFAIL returns. Coordinates count
            // from 0 at the top left.
            if (actual.at(y).at(x) != expected.at(y).at(x)) {
                // Each single arg() replaces the lowest marker left, in all places where it
                // occurs, so y fills both %2 markers. The last call fills %3 and %4 together with
                // the actual and the expected row, which stand one above the other so that the eye
                // can find the shift or the flipped module.
                QFAIL(qPrintable(QStringLiteral("module (%1, %2) differs; row %2 is\n%3\nnot\n%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual.at(y), expected.at(y))));
            }
        }
    }
}

// Long lists are checked by their count, their first words and their last words. For the compact
// symbol head and tail together are the full list: 6 + 6 = 12 data words and 3 + 2 = 5 check
// words. For the full-range one they are samples, 8 of 250 data words and 6 of 114 check words.
// The mode message is given in full in both rows.
void tst_AztecGolden::codeWords_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("layers");
    QTest::addColumn<QList<int>>("dataHead");
    QTest::addColumn<QList<int>>("dataTail");
    QTest::addColumn<int>("dataCount");
    QTest::addColumn<QList<int>>("checkHead");
    QTest::addColumn<QList<int>>("checkTail");
    QTest::addColumn<int>("checkCount");
    QTest::addColumn<QList<int>>("modeMessage");

    QTest::newRow("compact, 1 layer") << QByteArray("Zebrik Aztec") << 1 << QList<int>{55, 48, 48, 57, 42, 24}
                                      << QList<int>{7, 32, 45, 53, 12, 19} << 12 << QList<int>{17, 4, 20}
                                      << QList<int>{32, 42} << 5 << QList<int>{0, 11, 9, 10, 15, 5, 11};
    QTest::newRow("full-range, 12 layers")
        << fullRangePayload() << 12 << QList<int>{870, 115, 332, 34, 885, 196} << QList<int>{196, 36} << 250
        << QList<int>{16, 5, 183, 993} << QList<int>{633, 617} << 114 << QList<int>{5, 8, 15, 9, 1, 5, 4, 8, 0, 6};
}

// Follows the path from payload to symbol: encode the bytes, choose the size and get the stuffed
// data words, compute the check words, then build the mode message. Each step uses the result of
// the one before, so the first failed comparison points to the earliest step that went wrong.
void tst_AztecGolden::codeWords()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, layers);
    QFETCH(QList<int>, dataHead);
    QFETCH(QList<int>, dataTail);
    QFETCH(int, dataCount);
    QFETCH(QList<int>, checkHead);
    QFETCH(QList<int>, checkTail);
    QFETCH(int, checkCount);
    QFETCH(QList<int>, modeMessage);

    // encodeData fills this through the pointer and chooseAztecSymbol takes it along with the
    // stream, so both calls must belong to the same payload.
    int endMode = 0;
    const BitBuffer stream = AztecBarcode::encodeData(payload, &endMode);
    const std::optional<AztecSymbol> symbol = chooseAztecSymbol(stream, endMode);
    // The optional is read from here on, so an empty one has to end the test first.
    QVERIFY(symbol);
    QCOMPARE(symbol->size.layers(), layers);
    // The word size comes from the chosen symbol, 6 bits for the compact one and 10 for the
    // full-range one; reading with another size would give unrelated numbers.
    const int wordSize = symbol->size.wordSize();
    const QList<int> data = words(symbol->dataWords, wordSize);
    // The count is compared first because first() and last() need a list at least as long as the
    // part asked for.
    QCOMPARE(data.size(), dataCount);
    QCOMPARE(data.first(dataHead.size()), dataHead);
    QCOMPARE(data.last(dataTail.size()), dataTail);

    // Every word the data does not use becomes a check word: 17 − 12 = 5 for the compact symbol,
    // 364 − 250 = 114 for the full-range one. The field polynomial has to belong to the same word
    // size as the data.
    const ReedSolomonEncoder encoder(symbol->size.fieldPolynomial(), symbol->size.totalWords() - dataCount);
    // encode() returns the check words alone, without the data in front, so they can be counted
    // and compared from index 0.
    const QList<int> checks = words(encoder.encode(symbol->dataWords), wordSize);
    QCOMPARE(checks.size(), checkCount);
    QCOMPARE(checks.first(checkHead.size()), checkHead);
    QCOMPARE(checks.last(checkTail.size()), checkTail);

    // The mode message: layer count and data word count, each less one, then
    // their check words over GF(16), read in 4-bit words.
    const bool compact = symbol->size.isCompact();
    BitBuffer message;
    // Counts are stored less one to use the full range of the field: two bits cover 1 to 4 layers,
    // five bits 1 to 32.
    message.appendHighFirst(layers - 1, compact ? 2 : 5);
    // Six bits hold up to 64 data words, eleven bits up to 2048. With the layer field this gives 8
    // or 16 bits, a whole number of 4-bit words, which the encoder below relies on.
    message.appendHighFirst(dataCount - 1, compact ? 6 : 11);
    const ReedSolomonEncoder modeEncoder(Aztec::ModeMessageField.polynomial, compact ? 5 : 6);
    // The check words are computed from the message as it stands before they are appended. The
    // total is 8 + 5 × 4 = 28 bits for compact symbols and 16 + 6 × 4 = 40 for full-range ones.
    message.appendBuffer(modeEncoder.encode(message));
    // In the full-range row 11 and 249 are written as 01011 and 00011111001. Cut into fours this
    // reads 0101 1000 1111 1001, or 5 8 15 9, so the second word already mixes both fields.
    QCOMPARE(words(message, Aztec::ModeMessageField.bits), modeMessage);
}

// The symbols are drawn into a QImage and not a window, so a core application without a GUI is
// enough.
QTEST_GUILESS_MAIN(tst_AztecGolden)
#include "tst_aztecgolden.moc"
