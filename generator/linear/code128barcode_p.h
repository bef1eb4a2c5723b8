// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <aztec/bitbuffer_p.h>
#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * Code 128 (ISO/IEC 15417) with its own choice of code sets: it starts in A,
 * B or C from a look at the data, goes to code set C for runs of digits, and
 * between A and B either latches (Code A, Code B) or shifts for a single
 * character (Shift), whichever keeps the following characters encodable
 * longer. Bytes from 0x80 to 0xFF are written as FNC4 and the character of
 * value byte - 128 in code set A or B: a single FNC4 before each, or two
 * FNC4 in a row latching extended mode for a run where that is shorter.
 */
class Code128Barcode : public AbstractBarcodePrivate
{
public:
    enum class CodeSet : quint8 { A = 0, B = 1, C = 2, None = 3 };

    /// Symbol values that select or change the code set.
    enum SymbolValue : quint8 {
        Shift = 98,
        CodeC = 99,
        CodeB = 100,
        CodeA = 101,
        Fnc4B = 100, ///< FNC4 in code set B
        Fnc4A = 101, ///< FNC4 in code set A
        StartA = 103,
        StartB = 104,
        StartC = 105,
        NoSymbol = 255, ///< nothing to write before the character
    };

    /// What selectCodeSet() decided for one character.
    struct CodeSetChoice
    {
        quint8 symbol;   ///< the start, code or shift symbol to write first, or NoSymbol
        CodeSet codeSet; ///< the code set the character is encoded in
    };

    Code128Barcode();
    ~Code128Barcode() override;

    /// The symbol one pixel per module and one pixel high, with a ten-pixel
    /// quiet zone on each side. Bars are the foreground made opaque.
    QImage renderImage() override;

    /// The modules of the whole symbol (start, data, code set changes, check
    /// symbol and stop), true for a bar. Empty data gives an empty buffer;
    /// bytes from 0x80 to 0xFF are written with FNC4.
    static BitBuffer encode(const QByteArray &data);

    /// The symbol to write before the character at @p position and the code
    /// set to encode it in, given the code set @p current in force
    /// (CodeSet::None before the start symbol, only for position 0).
    /// @p position must lie inside @p data.
    static CodeSetChoice selectCodeSet(const QByteArray &data, int position, CodeSet current);

    /// The 11-module pattern of a symbol value from 0 to 105, the leftmost
    /// module in bit 10, 1 for a bar.
    static quint16 patternFor(int symbolValue);

    /// The stop pattern with its final bar: 13 modules, 1100011101011.
    static constexpr quint16 StopPattern = 0b1100011101011;
};

} // namespace Zebrik
