// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "aztecsymbolsize_p.h"

#include "aztecbarcode_p.h"
#include "aztecfields_p.h"
#include "aztecmodes_p.h"

#include <array>

namespace Zebrik {

namespace {

// Code word size and Reed–Solomon field by layer count (ISO/IEC 24778:2008,
// the table of code word sizes in its clause on Reed–Solomon error
// correction); the row is the first whose limit is at least the layer count.
// The same for compact and full-range symbols.
struct WordSizeRow
{
    int maxLayers;
    Aztec::GaloisField field; // its elements are the code words
};
constexpr WordSizeRow WordSizes[] = {
    {2, Aztec::DataField64},
    {8, Aztec::DataField256},
    {22, Aztec::DataField1024},
    {32, Aztec::DataField4096},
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

// The outer ring distance of each full-range layer: from the core outwards,
// every layer takes the next two distances that are not on a reference grid
// line (multiples of 16).
constexpr std::array<int, MaxFullLayers + 1> FullOuterDistances = [] {
    std::array<int, MaxFullLayers + 1> outer{};
    int distance = FullCoreDistance;
    for (int layer = 1; layer <= MaxFullLayers; ++layer) {
        for (int ring = 0; ring < 2; ++ring) {
            ++distance;
            if (distance % ReferenceGridSpacing == 0)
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
    return wordSizeRow(m_layers).field.bits;
}

int AztecSymbolSize::fieldPolynomial() const
{
    return wordSizeRow(m_layers).field.polynomial;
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
    return !m_compact && (outer - 1) % ReferenceGridSpacing == 0 ? outer - 2 : outer - 1;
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
