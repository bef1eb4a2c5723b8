// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "bitbuffer_p.h"

#include <optional>

namespace Zebrik {

/**
 * The format of one Aztec symbol (ISO/IEC 24778:2008): compact with 1–4 layers or
 * full-range with 1–32 layers, and the quantities that follow from it.
 */
class AztecSymbolSize
{
public:
    AztecSymbolSize(bool compact, int layers)
        : m_compact(compact)
        , m_layers(layers)
    {
    }

    bool isCompact() const { return m_compact; }
    int layers() const { return m_layers; }
    /// Bits per code word: 6, 8, 10 or 12.
    int wordSize() const;
    /// The Reed–Solomon field polynomial of the data code words.
    int fieldPolynomial() const;
    /// Bits in all data layers together.
    int capacityBits() const;
    int totalWords() const { return capacityBits() / wordSize(); }
    /// Distances from the centre of the inner and outer ring of @p layer.
    int innerDistance(int layer) const;
    int outerDistance(int layer) const;
    /// Modules per side.
    int side() const { return 2 * outerDistance(m_layers) + 1; }

    /// The smallest symbol that a data stream of @p streamBits bits fills to
    /// less than 77 % of its capacity: compact from 1 to 4 layers, then
    /// full-range (from 4 layers on in effect). Empty above 15375 bits.
    static std::optional<AztecSymbolSize> forStreamBits(int streamBits);

private:
    bool m_compact;
    int m_layers;
};

/// A chosen symbol with its stuffed data code words.
struct AztecSymbol
{
    AztecSymbolSize size;
    BitBuffer dataWords;
    int dataWordCount() const { return dataWords.size() / size.wordSize(); }
};

/// The longest data stream AztecSymbolSize::forStreamBits() places: 77 % of
/// the 19968 bits of 32 full-range layers.
inline constexpr int MaxStreamBits = 15375;

/// Full-range symbols have a reference grid line on every 16th row and
/// column from the centre (ISO/IEC 24778:2008, clause on the reference grid).
inline constexpr int ReferenceGridSpacing = 16;

/// Cuts @p stream, which ends in @p endMode (an Aztec::Mode), into the
/// stuffed data words of @p symbol's word size, closed by a latch when the
/// filling of the last word could be read as a Binary Shift
/// (aztecbitstuffing.cpp).
void stuffDataWords(AztecSymbol &symbol, const BitBuffer &stream, int endMode);

/// The compact mode message counts data words in six bits.
inline constexpr int MaxCompactDataWords = 64;

/**
 * The symbol for a data stream that ends in @p endMode (an Aztec::Mode): the
 * size chosen by its bit count, except that a compact symbol whose stuffed
 * data needs more than 64 words becomes the smallest full-range symbol that
 * holds them with at least one check word. When the filling of the last word
 * could be read as a Binary Shift, a closing latch is added inside that word.
 * Empty when the stream does not fit the largest symbol.
 */
std::optional<AztecSymbol> chooseAztecSymbol(const BitBuffer &stream, int endMode);

} // namespace Zebrik
