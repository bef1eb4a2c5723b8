// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "bitstrings.h"

#include <aztec/bitbuffer_p.h>

#include <QtTest/QtTest>

using namespace Zebrik;
using ZebrikTest::bitString;

// Checks how BitBuffer appends, reads, compares, copies, clears and prints bits. The expected
// bytes follow from one storage rule: the first bit appended lands in the lowest bit of the first
// byte, so appending 1, 1, 0 gives 0x03. Qt Test calls a slot once for each row that its namesake
// ending in _data has set up. The slots share no state and do not depend on their order.
class tst_BitBuffer : public QObject
{
    Q_OBJECT

private slots:
    void emptyBuffer();
    void appends_data();
    void appends();
    void byteBoundary();
    void nonPositiveCountsAppendNothing();
    void readHighFirstReturnsAppendedValue_data();
    void readHighFirstReturnsAppendedValue();
    void appendBufferKeepsOrder();
    void equalityComparesSizeAndBytes();
    void copiesAreIndependent();
    void clearEmpties();
    void debugOutputIsHex();
};

void tst_BitBuffer::emptyBuffer()
{
    const BitBuffer buffer;
    QCOMPARE(buffer.size(), 0);
    QVERIFY(buffer.bytes().isNull());
    QVERIFY(buffer == BitBuffer());
    QVERIFY(buffer.begin() == buffer.end());
    QCOMPARE(buffer.readHighFirst(0, 0), 0);
}

void tst_BitBuffer::appends_data()
{
    QTest::addColumn<bool>("highFirst");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("high first 5 in 3 bits") << true << 5 << 3 << "101" << QByteArray("\x05");
    QTest::newRow("low first 5 in 3 bits") << false << 5 << 3 << "101" << QByteArray("\x05");
    QTest::newRow("high first 6 in 3 bits") << true << 6 << 3 << "110" << QByteArray("\x03");
    QTest::newRow("low first 6 in 3 bits") << false << 6 << 3 << "011" << QByteArray("\x06");
    // 0x7F5 ends in 0101, and its higher bits must be dropped. The ones are the second and fourth
    // bits appended, so the byte is 2 + 8 = 0x0a.
    QTest::newRow("only the low bits of the value") << true << 0x7F5 << 4 << "0101" << QByteArray("\x0a");
    // The first eight bits, 11010001, set bits 0, 1, 3 and 7 and make 0x8b; the remaining 10101
    // sets bits 0, 2 and 4 of the next byte, 0x15.
    QTest::newRow("13-bit pattern over two bytes") << true << 0x1A35 << 13 << "1101000110101" << QByteArray("\x8b\x15");
    // The last bit appended is the 0 that ends -2. It leaves the top bit of the fourth byte clear,
    // hence 0x7f.
    QTest::newRow("all 32 bits of a negative value")
        << true << -2 << 32 << QString(31, QLatin1Char('1')) + "0" << QByteArray("\xff\xff\xff\x7f");
}

void tst_BitBuffer::appends()
{
    QFETCH(bool, highFirst);
    QFETCH(int, value);
    QFETCH(int, count);
    QFETCH(QString, bits);
    QFETCH(QByteArray, bytes);

    BitBuffer buffer;
    if (highFirst)
        buffer.appendHighFirst(value, count);
    else
        buffer.appendLowFirst(value, count);
    QCOMPARE(buffer.size(), count);
    QCOMPARE(bitString(buffer), bits);
    QCOMPARE(buffer.bytes(), bytes);
}

void tst_BitBuffer::byteBoundary()
{
    BitBuffer buffer;
    for (int i = 0; i < 8; ++i)
        buffer.appendBit(true);
    QCOMPARE(buffer.size(), 8);
    QCOMPARE(buffer.bytes(), QByteArray("\xff"));
    buffer.appendBit(false); // even a 0 bit starts a new byte
    QCOMPARE(buffer.size(), 9);
    // The length is passed because the constructor would otherwise stop at the NUL and drop the
    // second byte.
    QCOMPARE(buffer.bytes(), QByteArray("\xff\x00", 2));
}

void tst_BitBuffer::nonPositiveCountsAppendNothing()
{
    BitBuffer buffer;
    buffer.appendHighFirst(1, 1);
    const BitBuffer before = buffer;
    buffer.appendHighFirst(0xFF, 0);
    buffer.appendHighFirst(0xFF, -1);
    buffer.appendLowFirst(0xFF, 0);
    buffer.appendLowFirst(0xFF, -3);
    QVERIFY(buffer == before);
    QCOMPARE(buffer.readHighFirst(0, 0), 0);
}

void tst_BitBuffer::readHighFirstReturnsAppendedValue_data()
{
    QTest::addColumn<int>("prefix");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("count");

    QTest::newRow("byte-aligned 8 bits") << 0 << 0xA5 << 8;
    QTest::newRow("unaligned 12 bits") << 3 << 0xABC << 12;
    QTest::newRow("unaligned 13 bits over three bytes") << 7 << 0x1FFF << 13;
    QTest::newRow("31 bits") << 5 << 0x5555AAAA << 31;
    QTest::newRow("one bit") << 1 << 1 << 1;
}

void tst_BitBuffer::readHighFirstReturnsAppendedValue()
{
    QFETCH(int, prefix);
    QFETCH(int, value);
    QFETCH(int, count);

    BitBuffer buffer;
    // The prefix is all ones and another 1 follows the value, so a read that strays into its
    // neighbours can change the result.
    buffer.appendHighFirst(0x7FFFFFFF, prefix);
    buffer.appendHighFirst(value, count);
    buffer.appendBit(true);
    // The mask keeps the low count bits, the ones appendHighFirst() stored. Counts in the rows
    // must stay below 32, since shifting a 32-bit value by 32 is undefined.
    QCOMPARE(buffer.readHighFirst(prefix, count), value & int((1u << count) - 1));
}

void tst_BitBuffer::appendBufferKeepsOrder()
{
    BitBuffer tail;
    tail.appendHighFirst(0b1011001, 7);
    BitBuffer buffer;
    buffer.appendHighFirst(0b110, 3);
    buffer.appendBuffer(tail);
    buffer.appendBuffer(BitBuffer());
    QCOMPARE(bitString(buffer), QStringLiteral("1101011001"));

    buffer.appendBuffer(buffer); // to itself: its bits as they were
    QCOMPARE(bitString(buffer), QStringLiteral("11010110011101011001"));
}

void tst_BitBuffer::equalityComparesSizeAndBytes()
{
    BitBuffer threeZeros;
    threeZeros.appendHighFirst(0, 3);
    BitBuffer fiveZeros;
    fiveZeros.appendHighFirst(0, 5);
    // Three and five zero bits both occupy one 0x00 byte, so only the bit count tells these
    // buffers apart.
    QCOMPARE(threeZeros.bytes(), fiveZeros.bytes());
    QVERIFY(threeZeros != fiveZeros);

    BitBuffer same;
    same.appendLowFirst(0, 3);
    QVERIFY(threeZeros == same);
    same.appendBit(true);
    threeZeros.appendBit(false);
    QVERIFY(threeZeros != same);
}

void tst_BitBuffer::copiesAreIndependent()
{
    BitBuffer original;
    original.appendHighFirst(0, 4);
    BitBuffer copy = original;
    // This fifth bit goes into the byte that both buffers began with, so storage shared without
    // detaching would change the original too.
    copy.appendBit(true);
    copy.appendHighFirst(0xF, 4);
    QCOMPARE(bitString(original), QStringLiteral("0000"));
    QCOMPARE(original.bytes(), QByteArray("\x00", 1));
    QCOMPARE(bitString(copy), QStringLiteral("000011111"));
}

void tst_BitBuffer::clearEmpties()
{
    BitBuffer buffer;
    // Ten ones fill the first byte, so a clear() that reset only the size could let old ones show
    // up in the append below.
    buffer.appendHighFirst(0x3FF, 10);
    buffer.clear();
    QCOMPARE(buffer.size(), 0);
    QVERIFY(buffer.bytes().isEmpty());
    QVERIFY(buffer == BitBuffer());
    buffer.appendBit(false); // no stale bit returns from the old storage
    QCOMPARE(buffer.bytes(), QByteArray("\x00", 1));
}

void tst_BitBuffer::debugOutputIsHex()
{
    BitBuffer buffer;
    buffer.appendHighFirst(0b101, 3);
    buffer.appendHighFirst(0xFF, 8);

    QString plain;
    QDebug(&plain).noquote().nospace() << buffer;
    // The bits 10111111 and 111 pack lowest bit first into 0xfd and 0x07.
    QCOMPARE(plain, QStringLiteral("fd07"));

    QString quoted;
    QDebug(&quoted) << buffer;
    QString expected;
    QDebug(&expected) << QByteArray("fd07");
    QCOMPARE(quoted, expected);
}

QTEST_APPLESS_MAIN(tst_BitBuffer)
#include "tst_bitbuffer.moc"
