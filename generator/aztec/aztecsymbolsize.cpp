// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "aztecsymbolsize_p.h"

#include "aztecbarcode_p.h"
#include "aztecmodes_p.h"

#include <array>

namespace Zebrik {

namespace {

// Code word size and Reed–Solomon field by layer count (ISO/IEC 24778,
// Reed–Solomon error correction); the row is the first whose limit is at
// least the layer count. The same for compact and full-range symbols.
struct WordSizeRow
{
    int maxLayers;
    int wordSize;
    int fieldPolynomial;
};
constexpr WordSizeRow WordSizes[] = {
    {2, 6, 0x43},     // GF(64)
    {8, 8, 0x12D},    // GF(256)
    {22, 10, 0x409},  // GF(1024)
    {32, 12, 0x1069}, // GF(4096)
};

const WordSizeRow &wordSizeRow(int layers)
{
    for (const WordSizeRow &row : WordSizes) {
        if (layers <= row.maxLayers)
            return row;
    }
    return WordSizes[std::size(WordSizes) - 1];
}

constexpr int MaxCompactLayers = 4;
constexpr int MaxFullLayers = 32;
constexpr int FullCoreDistance = 7; // bullseye and mode message ring
constexpr int GridSpacing = 16;

// The outer ring distance of each full-range layer: from the core outwards,
// every layer takes the next two distances that are not on a reference grid
// line (multiples of 16).
constexpr std::array<int, MaxFullLayers + 1> FullOuterDistances = [] {
    std::array<int, MaxFullLayers + 1> outer{};
    int distance = FullCoreDistance;
    for (int layer = 1; layer <= MaxFullLayers; ++layer) {
        for (int ring = 0; ring < 2; ++ring) {
            ++distance;
            if (distance % GridSpacing == 0)
                ++distance;
        }
        outer[size_t(layer)] = distance;
    }
    return outer;
}();

// Share of the capacity that the data stream may fill, leaving the rest for
// Reed–Solomon check words. Also guarantees one check word after stuffing.
constexpr double MaxDataShare = 0.77;

bool fits(const AztecSymbolSize &size, int streamBits)
{
    return MaxDataShare * size.capacityBits() > double(streamBits);
}

} // namespace

int AztecSymbolSize::wordSize() const
{
    return wordSizeRow(m_layers).wordSize;
}

int AztecSymbolSize::fieldPolynomial() const
{
    return wordSizeRow(m_layers).fieldPolynomial;
}

int AztecSymbolSize::capacityBits() const
{
    return ((m_compact ? 88 : 112) + 16 * m_layers) * m_layers;
}

int AztecSymbolSize::outerDistance(int layer) const
{
    return m_compact ? 5 + 2 * layer : FullOuterDistances[size_t(layer)];
}

int AztecSymbolSize::innerDistance(int layer) const
{
    const int outer = outerDistance(layer);
    // Full-range layers 12 and 27 straddle the grid lines at 32 and 64.
    return !m_compact && (outer - 1) % GridSpacing == 0 ? outer - 2 : outer - 1;
}

std::optional<AztecSymbolSize> AztecSymbolSize::forStreamBits(int streamBits)
{
    for (int layers = 1; layers <= MaxCompactLayers; ++layers) {
        if (fits(AztecSymbolSize(true, layers), streamBits))
            return AztecSymbolSize(true, layers);
    }
    for (int layers = 1; layers <= MaxFullLayers; ++layers) {
        if (fits(AztecSymbolSize(false, layers), streamBits))
            return AztecSymbolSize(false, layers);
    }
    return std::nullopt;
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

// Cuts the stream into the data words of the symbol's word size, closed by a
// latch when the filling of the last word could pass for a Binary Shift.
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

} // namespace

std::optional<AztecSymbol> chooseAztecSymbol(const BitBuffer &stream, int endMode)
{
    const std::optional<AztecSymbolSize> size = AztecSymbolSize::forStreamBits(stream.size());
    if (!size)
        return std::nullopt;
    AztecSymbol symbol{*size, {}};
    stuffDataWords(symbol, stream, endMode);
    if (!size->isCompact() || symbol.dataWordCount() <= MaxCompactDataWords)
        return symbol;

    // Heavy stuffing (long runs of equal bits) can push a stream that fits
    // four compact layers by its length past the 64 words the compact mode
    // message can count. Full-range symbols of 1 to 3 layers are smaller than
    // four compact layers, so the search starts at 4.
    for (int layers = MaxCompactLayers; layers <= MaxFullLayers; ++layers) {
        const AztecSymbolSize full(false, layers);
        const bool restuff = full.wordSize() != symbol.size.wordSize();
        symbol.size = full;
        if (restuff)
            stuffDataWords(symbol, stream, endMode);
        if (symbol.dataWordCount() < full.totalWords())
            return symbol;
    }
    return std::nullopt;
}

} // namespace Zebrik
