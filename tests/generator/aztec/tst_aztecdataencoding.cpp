// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "bitstrings.h"

#include <aztec/aztecbarcode_p.h>

#include <QtTest/QtTest>

using namespace Zebrik;
using ZebrikTest::bitBuffer;
using ZebrikTest::bitString;
using ZebrikTest::ungrouped;

namespace {

// The group is joined without separators, so it can stand for whole bytes ("10000000" 31 times
// gives 248 bits) or for single bits.
QString repeated(const char *group, int times)
{
    return QString::fromLatin1(group).repeated(times);
}

} // namespace

// Aztec high-level encoding and bit stuffing. Expected streams are written
// code by code, in output order.
class tst_AztecDataEncoding : public QObject
{
    Q_OBJECT

private slots:
    void encodeData_data();
    void encodeData();
    void binaryRuns_data();
    void binaryRuns();
    void longSpecialRunsAreSettled();
    void eciDesignator_data();
    void eciDesignator();
    void stuffBits_data();
    void stuffBits();
};

// Upper, Lower, Mixed and Punct codes are five bits wide and Digit codes four, so the width of a
// code depends on the mode reached so far. The mode also changes what the same bits mean: in "aBc"
// the first 11100 latches from Upper to Lower, the second shifts to Upper for the letter B alone.
// Encoding starts in Upper.
void tst_AztecDataEncoding::encodeData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("stream");

    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("upper") << QByteArray("A") << "00010";
    QTest::newRow("upper latch to lower") << QByteArray("Ab") << "00010 11100 00011";
    QTest::newRow("digits in four bits") << QByteArray("AB12") << "00010 00011 11110 0011 0100";
    QTest::newRow("upper shift inside lower") << QByteArray("aBc") << "11100 00010 11100 00011 00100";
    // Latching back to Upper goes through Digit, 11110 and then the four-bit 1110, which takes
    // nine bits. Shifting for C and D one by one would take ten.
    QTest::newRow("lower to upper through digit") << QByteArray("abCD") << "11100 00010 00011 11110 1110 00100 00101";
    QTest::newRow("upper shift from digit") << QByteArray("1A2") << "11110 0011 1111 00010 0100";
    // Mixed has no direct latch to Digit, hence 11100 to Lower and 11110 from there.
    QTest::newRow("mixed then digit through lower") << QByteArray("@1") << "11101 10100 11100 11110 0011";
    // A full stop and a space share the Punct code 00011, so one shift (00000) covers both bytes.
    QTest::newRow("pair with punct shift") << QByteArray("a. b") << "11100 00010 00000 00011 00011";
    QTest::newRow("pair after digits") << QByteArray("1. 2") << "11110 0011 0000 00011 0100";
    QTest::newRow("CR LF pair") << QByteArray("A\r\n") << "00010 00000 00010";
    QTest::newRow("space stays in upper") << QByteArray("A B") << "00010 00001 00011";
    QTest::newRow("space settled in digit") << QByteArray("1 2") << "11110 0011 0001 0100";
    QTest::newRow("comma falls back to punct") << QByteArray("a,b") << "11100 00010 00000 10001 00011";
    QTest::newRow("comma settled in digit") << QByteArray("1,5") << "11110 0011 1100 0111";
    // The comma is coded by what follows it: the latch 11110 for the 5 already comes before the
    // comma, which then takes the Digit code 1100.
    QTest::newRow("comma settled backwards into digit") << QByteArray("A,5") << "00010 11110 1100 0111";
    // Two commas in a row use a latch instead of shifts: 11101 and 11110 lead through Mixed to
    // Punct, 11111 and 11100 back through Upper to Lower.
    QTest::newRow("commas fall back then follow in punct")
        << QByteArray("a,,b") << "11100 00010 11101 11110 10001 10001 11111 11100 00011";
    // Punct has no code for a space by itself, so the stream latches to Upper (11111), where it is
    // 00001.
    QTest::newRow("space falls back to upper after punct")
        << QByteArray("!! ") << "11101 11110 00110 00110 11111 00001";
    QTest::newRow("carriage return with punct shift") << QByteArray("A\r") << "00010 00000 00001";
    QTest::newRow("byte 128") << QByteArray("\x80") << "11111 00001 10000000";
    // The explicit length keeps the zero byte, which would otherwise end the literal. Digit has no
    // binary shift, so 1110 latches to Upper first.
    QTest::newRow("digit leaves for binary through upper")
        << QByteArray("1\0", 2) << "11110 0011 1110 11111 00001 00000000";
    // The two groups 11111 differ: the first latches from Punct to Upper, the second starts the
    // binary run there.
    QTest::newRow("punct leaves for binary through upper")
        << QByteArray("!\x80") << "11101 11110 00110 11111 11111 00001 10000000";
}

void tst_AztecDataEncoding::encodeData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, stream);
    QCOMPARE(bitString(AztecBarcode::encodeData(data)), ungrouped(stream));
}

void tst_AztecDataEncoding::binaryRuns_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("stream");

    // QStringLiteral makes the + a string concatenation, since two plain literals cannot be added.
    QTest::newRow("31 bytes: five-bit length") << 31 << "11111" + QStringLiteral("11111") + repeated("10000000", 31);
    // Five zero bits announce the long form, whose eleven bits hold the length less 31: 32 is
    // written as 1, and 2078 as 2047, the largest value they can hold.
    QTest::newRow("32 bytes: eleven-bit length")
        << 32 << "11111" + QStringLiteral("00000 00000000001") + repeated("10000000", 32);
    QTest::newRow("2078 bytes: longest single run")
        << 2078 << "11111" + QStringLiteral("00000 11111111111") + repeated("10000000", 2078);
    QTest::newRow("2079 bytes: a second binary shift") << 2079
                                                       << "11111" + QStringLiteral("00000 11111111111")
            + repeated("10000000", 2078) + QStringLiteral("11111 00001 10000000");
}

void tst_AztecDataEncoding::binaryRuns()
{
    QFETCH(int, length);
    QFETCH(QString, stream);
    // Byte 0x80 has no code in the text modes, so the whole input has to go into binary runs.
    QCOMPARE(bitString(AztecBarcode::encodeData(QByteArray(length, '\x80'))), ungrouped(stream));
}

void tst_AztecDataEncoding::longSpecialRunsAreSettled()
{
    // A run of 1.2 million specials that no neighbour holds: the first falls
    // back to Punct and hands the rest on, one after the other (settled in a
    // loop: a recursion this deep would overflow the stack).
    const QByteArray data = QByteArray("a") + QByteArray("\r,.").repeated(400000) + "b";
    const int latchToLower = 5, latchLowerToPunct = 10, latchPunctToLower = 10;
    // CR, comma and full stop form no Punct pair in this order, so each costs five bits. With the
    // latches and the two letters that makes 6,000,035 bits; only the length is compared.
    QCOMPARE(AztecBarcode::encodeData(data).size(),
             latchToLower + 5 + latchLowerToPunct + 1200000 * 5 + latchPunctToLower + 5);
}

void tst_AztecDataEncoding::eciDesignator_data()
{
    QTest::addColumn<int>("eci");
    QTest::addColumn<QString>("stream");

    // Worked by hand from ISO/IEC 24778:2008, 7.3.1.2: P/S from Upper (0),
    // FLG(n) in Punct (0), n in three bits, then each digit as its Digit
    // mode code (digit + 2) in four bits.
    QTest::newRow("ECI 26, UTF-8") << 26 << "00000 00000 010 0100 1000";
    QTest::newRow("ECI 3, ISO 8859-1") << 3 << "00000 00000 001 0101";
    // Zero still counts as one digit, so n is 1 and the digit follows as 0010.
    QTest::newRow("ECI 0, one digit") << 0 << "00000 00000 001 0010";
    QTest::newRow("ECI 999999, six digits") << 999999 << "00000 00000 110 1011 1011 1011 1011 1011 1011";
}

void tst_AztecDataEncoding::eciDesignator()
{
    QFETCH(int, eci);
    QFETCH(QString, stream);
    QCOMPARE(bitString(AztecBarcode::eciDesignator(eci)), ungrouped(stream));
}

void tst_AztecDataEncoding::stuffBits_data()
{
    // A word whose first wordSize − 1 bits are all equal gets the opposite bit as its last, and
    // that bit is not taken from the stream. A short last word is filled with ones.
    QTest::addColumn<int>("wordSize");
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("words");

    QTest::newRow("empty") << 6 << ""
                           << "";
    QTest::newRow("short stream filled with ones") << 6 << "00010"
                                                   << "000101";
    // The first two words take five zeros each, and the two left over are filled to 001111.
    QTest::newRow("zeros stuffed with ones") << 6 << repeated("0", 12) << "000001 000001 001111";
    // Filling the last two ones would give 111111, so the final bit becomes 0.
    QTest::newRow("ones stuffed with zeros") << 6 << repeated("1", 12) << "111110 111110 111110";
    // After five ones a zero is put in even though the stream's own next bit is zero; that bit
    // then starts a second word.
    QTest::newRow("stuffed one before a last zero") << 6 << "111110"
                                                    << "111110 011111";
    QTest::newRow("filled word may not be all ones") << 8 << repeated("1", 7) << "11111110";
    QTest::newRow("mixed words pass unchanged") << 10 << "1010101010 0101010101"
                                                << "1010101010 0101010101";
    // The eleven zeros get a stuffed 1, so the stream's own 1 moves on to the next word. With ten
    // more ones it is closed by a 0, and the single one left over is filled and ends in 0 as well.
    QTest::newRow("twelve-bit words") << 12 << repeated("0", 11) + "1" + repeated("1", 11)
                                      << "000000000001 111111111110 111111111110";
}

void tst_AztecDataEncoding::stuffBits()
{
    QFETCH(int, wordSize);
    QFETCH(QString, stream);
    QFETCH(QString, words);
    const BitBuffer stuffed = AztecBarcode::stuffBits(bitBuffer(stream), wordSize);
    QCOMPARE(bitString(stuffed), ungrouped(words));
    QCOMPARE(stuffed.size() % wordSize, 0);
}

// The checks handle only bytes and bits, so no application object is created. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_AztecDataEncoding)
#include "tst_aztecdataencoding.moc"
