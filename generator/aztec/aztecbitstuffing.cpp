// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "aztecbarcode_p.h"
#include "aztecmodes_p.h"
#include "aztecsymbolsize_p.h"

namespace Zebrik {

// Bit stuffing (ISO/IEC 24778:2008, clause on bit stuffing): no code word may
// be all zeros or all ones, as those mark erasures. A word whose first
// wordSize − 1 bits are equal gets the complementary bit, and the next word
// starts one bit earlier.
BitBuffer AztecBarcode::stuffBits(const BitBuffer &stream, int wordSize, int *fillBits)
{
    const int n = stream.size();
    const int headBits = wordSize - 1;
    const int allOnes = (1 << headBits) - 1;
    BitBuffer words;
    words.reserve(n);

    int i = 0;
    while (n - i >= wordSize) {
        const int head = stream.readHighFirst(i, headBits);
        if (head == 0 || head == allOnes) {
            words.appendHighFirst(head << 1 | int(head == 0), wordSize);
            i += headBits;
        } else {
            words.appendHighFirst(head << 1 | int(stream.bitAt(i + headBits)), wordSize);
            i += wordSize;
        }
    }

    // The last, partial word is filled with ones, but must not become all ones.
    const int rest = n - i;
    if (fillBits)
        *fillBits = rest > 0 ? wordSize - rest : 0;
    if (rest > 0) {
        const int tail = stream.readHighFirst(i, rest);
        words.appendHighFirst(tail, rest);
        const int fillCount = wordSize - rest;
        const int fill = (1 << fillCount) - 1;
        words.appendHighFirst(tail == (1 << rest) - 1 ? fill & ~1 : fill, fillCount);
    }
    return words;
}

namespace {

// The last word is filled with 1 bits. Ten of them after a code of Upper,
// Lower or Mixed spell a Binary Shift (31) with the length 31; with 12-bit
// words the filling can be that long, and a reader that does not check the
// remaining length (the ZXing reader 1.4) then appends 31 invented bytes.
// A latch with code 30 (to Digit from Upper and Lower, to Punct from Mixed)
// fits into the same word and leaves a filling that reads as nothing.
constexpr int BinaryShiftHeaderBits = 10;
constexpr int ClosingLatchCode = 30;

} // namespace

void stuffDataWords(AztecSymbol &symbol, const BitBuffer &stream, int endMode)
{
    const int wordSize = symbol.size.wordSize();
    int fillBits = 0;
    symbol.dataWords = AztecBarcode::stuffBits(stream, wordSize, &fillBits);
    if (fillBits < BinaryShiftHeaderBits
        || (endMode != Aztec::Upper && endMode != Aztec::Lower && endMode != Aztec::Mixed))
        return;
    BitBuffer closed = stream;
    closed.appendHighFirst(ClosingLatchCode, Aztec::ModeBits[endMode]);
    const int words = symbol.dataWordCount();
    symbol.dataWords = AztecBarcode::stuffBits(closed, wordSize);
    Q_ASSERT(symbol.dataWordCount() == words);
    Q_UNUSED(words);
}

} // namespace Zebrik
