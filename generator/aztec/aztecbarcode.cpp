// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Aztec Code symbol construction (ISO/IEC 24778:2008): data encoding, choice of
// the symbol size, Reed–Solomon check words for the data and the mode
// message, then the drawing (aztecpainting.cpp).

#include "aztecbarcode_p.h"

#include "aztecfields_p.h"
#include "aztecmodes_p.h"
#include "aztecsymbolsize_p.h"
#include "reedsolomonencoder_p.h"

#include <core/logging_p.h>

namespace Zebrik {

namespace {

// The mode message: layer count and data word count, each less one, then
// their Reed–Solomon check words over GF(16). Compact: 2 + 6 bits and 5
// check words (28 bits); full-range: 5 + 11 bits and 6 check words (40 bits).
BitBuffer modeMessage(const AztecSymbol &symbol)
{
    const bool compact = symbol.size.isCompact();
    BitBuffer message;
    message.reserve(compact ? 28 : 40);
    message.appendHighFirst(symbol.size.layers() - 1, compact ? 2 : 5);
    message.appendHighFirst(symbol.dataWordCount() - 1, compact ? 6 : 11);
    const ReedSolomonEncoder encoder(Aztec::ModeMessageField.polynomial, compact ? 5 : 6);
    message.appendBuffer(encoder.encode(message));
    return message;
}

// All layer bits: leading zeros up to the capacity, the data words, then
// their check words.
BitBuffer layerBits(const AztecSymbol &symbol)
{
    const AztecSymbolSize &size = symbol.size;
    const int checkWords = size.totalWords() - symbol.dataWordCount();
    Q_ASSERT(checkWords >= 1);
    const ReedSolomonEncoder encoder(size.fieldPolynomial(), checkWords);
    const BitBuffer checks = encoder.encode(symbol.dataWords);

    BitBuffer bits;
    bits.reserve(size.capacityBits());
    bits.appendHighFirst(0, size.capacityBits() % size.wordSize());
    bits.appendBuffer(symbol.dataWords);
    bits.appendBuffer(checks);
    return bits;
}

} // namespace

AztecBarcode::AztecBarcode()
    : AbstractBarcodePrivate(Dimensionality::Matrix)
{
}

AztecBarcode::~AztecBarcode() = default;

std::optional<BitBuffer> AztecBarcode::payloadStream(int *endMode)
{
    const QString text = payload.metaType().id() == QMetaType::QString ? payload.toString() : QString();
    if (isLatin1(text))
        return encodeData(payloadAsBytes(payload), endMode);
    // Readers take Aztec data as Latin-1 unless an ECI designator at the
    // start says otherwise; Latin-1 text keeps the shorter symbol without one.
    const std::optional<QByteArray> utf8 = utf8Text(text);
    if (!utf8)
        return std::nullopt;
    BitBuffer stream = eciDesignator(Aztec::Utf8Eci);
    stream.appendBuffer(encodeData(*utf8, endMode));
    return stream;
}

QImage AztecBarcode::renderImage()
{
    int endMode = 0;
    const std::optional<BitBuffer> encoded = payloadStream(&endMode);
    if (!encoded)
        return QImage();
    const BitBuffer &stream = *encoded;
    // The size check comes first, so oversized data costs one encoding pass.
    const std::optional<AztecSymbol> symbol = chooseAztecSymbol(stream, endMode);
    if (!symbol) {
        qCWarning(ZEBRIK_LOG) << "data too large for Aztec code" << stream.size();
        return refuse(BarcodeError::DataTooLong,
                      QStringLiteral("too long for Aztec Code: a data stream of %1 bits, the largest "
                                     "symbol (32 layers) holds at most %2")
                          .arg(stream.size())
                          .arg(MaxStreamBits),
                      false);
    }
    return paintSymbol(symbol->size, layerBits(*symbol), modeMessage(*symbol));
}

} // namespace Zebrik
