// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <aztec/reedsolomonencoder_p.h>

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <set>

using namespace Zebrik;

namespace {

// Checks the Reed-Solomon encoder against fixed results and against the property that defines the
// code. Two helpers convert between lists of integers and the packed BitBuffer the encoder takes
// and returns, each word highest bit first. Fixed vectors cover GF(16), a table test checks the
// powers of alpha in each listed field, and the root test evaluates data plus check words at the
// generator's roots, where the result must be 0.
BitBuffer words(const QList<int> &values, int bits)
{
    BitBuffer buffer;
    for (int value : values)
        buffer.appendHighFirst(value, bits);
    return buffer;
}

// Undoes words() by reading consecutive words, and drops an incomplete one at the end. The width
// must be positive, or the loop never advances.
QList<int> wordsOf(const BitBuffer &buffer, int bits)
{
    QList<int> values;
    for (int i = 0; i + bits <= buffer.size(); i += bits)
        values << buffer.readHighFirst(i, bits);
    return values;
}

} // namespace

class tst_ReedSolomonEncoder : public QObject
{
    Q_OBJECT

private slots:
    void modeMessageFieldExample();
    void zeroDataGivesZeroChecks();
    void fieldTables_data();
    void fieldTables();
    void codewordHasTheGeneratorRoots_data();
    void codewordHasTheGeneratorRoots();
    void trailingBitsAreIgnored();
};

// GF(16), x^4 + x + 1, five check words: the worked example of the Aztec
// mode message field.
void tst_ReedSolomonEncoder::modeMessageFieldExample()
{
    const ReedSolomonEncoder encoder(19, 5);
    QCOMPARE(encoder.symbolBits(), 4);
    // Coefficients run from the constant term up to the leading 1 of x^5, so 11 belongs to x^4.
    QCOMPARE(encoder.generator(), (std::vector<int>{1, 2, 6, 4, 11, 1}));
    // The leading 0 adds nothing, so the checks are 2 times the generator's coefficients from x^4
    // down. 2 * 11 = 22 is reduced by XOR with 19 to 5; then come 2 * 4 = 8, 2 * 6 = 12, 2 * 2 = 4
    // and 2 * 1 = 2.
    QCOMPARE(wordsOf(encoder.encode(words({0, 2}, 4)), 4), (QList<int>{5, 8, 12, 4, 2}));
}

void tst_ReedSolomonEncoder::zeroDataGivesZeroChecks()
{
    // The compact mode message of one layer and one data word.
    const ReedSolomonEncoder encoder(19, 5);
    const BitBuffer checks = encoder.encode(words({0, 0}, 4));
    QCOMPARE(checks.size(), 20);
    QCOMPARE(wordsOf(checks, 4), QList<int>(5, 0));
}

void tst_ReedSolomonEncoder::fieldTables_data()
{
    QTest::addColumn<int>("polynomial");
    QTest::addColumn<int>("bits");

    // The symbol width is the degree of the polynomial: 0x13 is binary 10011, whose top bit is bit
    // 4.
    QTest::newRow("GF(16) mode message") << 0x13 << 4;
    QTest::newRow("GF(64) 1-2 layers") << 0x43 << 6;
    QTest::newRow("GF(256) 3-8 layers") << 0x12D << 8;
    QTest::newRow("GF(1024) 9-22 layers") << 0x409 << 10;
    QTest::newRow("GF(4096) 23-32 layers") << 0x1069 << 12;
}

void tst_ReedSolomonEncoder::fieldTables()
{
    QFETCH(int, polynomial);
    QFETCH(int, bits);

    const ReedSolomonEncoder encoder(polynomial, 1);
    QCOMPARE(encoder.symbolBits(), bits);
    const std::vector<int> powers = encoder.powersOfAlpha();
    QCOMPARE(int(powers.size()), (1 << bits) - 1);
    QCOMPARE(std::vector<int>(powers.begin(), powers.begin() + 4), (std::vector<int>{1, 2, 4, 8}));
    const std::set<int> distinct(powers.begin(), powers.end());
    QCOMPARE(int(distinct.size()), (1 << bits) - 1); // α generates the field
    // That many distinct values between 1 and 2^bits - 1 means the table holds each non-zero
    // element exactly once.
    QVERIFY(*distinct.begin() == 1 && *distinct.rbegin() == (1 << bits) - 1);
}

void tst_ReedSolomonEncoder::codewordHasTheGeneratorRoots_data()
{
    QTest::addColumn<int>("polynomial");
    QTest::addColumn<int>("dataWords");
    QTest::addColumn<int>("checkWords");

    QTest::newRow("full-range mode message") << 0x13 << 4 << 6;
    QTest::newRow("compact 1 layer") << 0x43 << 3 << 14;
    QTest::newRow("GF(256)") << 0x12D << 60 << 28;
    QTest::newRow("GF(1024)") << 0x409 << 300 << 120;
    QTest::newRow("GF(4096) largest symbol") << 0x1069 << 1000 << 664;
}

void tst_ReedSolomonEncoder::codewordHasTheGeneratorRoots()
{
    QFETCH(int, polynomial);
    QFETCH(int, dataWords);
    QFETCH(int, checkWords);

    const ReedSolomonEncoder encoder(polynomial, checkWords);
    const int bits = encoder.symbolBits();
    // The seed depends only on the row, so a failure repeats with the same data.
    QRandomGenerator random(uint(polynomial + dataWords));
    QList<int> data;
    for (int i = 0; i < dataWords; ++i)
        data << int(random.bounded(1u << bits));

    const BitBuffer checks = encoder.encode(words(data, bits));
    QCOMPARE(checks.size(), checkWords * bits);
    const QList<int> codeword = data + wordsOf(checks, bits);

    // The first word is the coefficient of the highest power (Horner).
    const std::vector<int> powers = encoder.powersOfAlpha();
    for (int j = 1; j <= checkWords; ++j) {
        const int root = powers[size_t(j) % powers.size()];
        int value = 0;
        // Each step multiplies by the root and adds the next word; addition in these fields is
        // XOR.
        for (int word : codeword)
            value = encoder.multiply(value, root) ^ word;
        QVERIFY2(value == 0, qPrintable(QStringLiteral("not a root: alpha^%1").arg(j)));
    }
}

void tst_ReedSolomonEncoder::trailingBitsAreIgnored()
{
    const ReedSolomonEncoder encoder(0x43, 7);
    BitBuffer data = words({17, 42, 63, 1}, 6);
    const BitBuffer checks = encoder.encode(data);
    // Four 6-bit words make 24 bits, and five more fall one short of a fifth word, so the encoder
    // must still see four.
    data.appendHighFirst(0b11111, 5);
    QCOMPARE(encoder.encode(data), checks);
}

QTEST_APPLESS_MAIN(tst_ReedSolomonEncoder)
#include "tst_reedsolomonencoder.moc"
