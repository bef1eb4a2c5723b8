// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "aztecbarcode_p.h"

namespace Zebrik {

// Bit stuffing (ISO/IEC 24778): no code word may be all zeros or all ones, as
// those mark erasures. A word whose first wordSize − 1 bits are equal gets the
// complementary bit, and the next word starts one bit earlier.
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

} // namespace Zebrik
