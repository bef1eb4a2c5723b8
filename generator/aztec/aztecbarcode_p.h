// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "bitbuffer_p.h"

#include <core/abstractbarcode_p.h>

#include <optional>

namespace Zebrik {

class AztecSymbolSize;

/**
 * Aztec Code (ISO/IEC 24778:2008), compact (1–4 layers) and full-range (4–32
 * layers), at one pixel per module in an opaque RGB32 image with no quiet
 * zone. Byte payloads and Latin-1 text are encoded byte for byte; text with
 * a character outside Latin-1 is encoded as UTF-8 behind the ECI designator
 * of UTF-8. A payload whose data stream (designator included) exceeds the
 * largest symbol gives a null image and the warning "data too large for
 * Aztec code" with its bit count.
 */
class AztecBarcode : public AbstractBarcodePrivate
{
public:
    AztecBarcode();
    ~AztecBarcode() override;

    QImage renderImage() override;

    /// The Aztec data bit stream of @p data (high-level encoding in the modes
    /// Upper, Lower, Mixed, Punct, Digit and Binary Shift). Never fails; an
    /// empty input gives an empty buffer. @p endMode, when given, receives
    /// the mode (an Aztec::Mode) in which the stream ends.
    static BitBuffer encodeData(const QByteArray &data, int *endMode = nullptr);

    /// The ECI designator FLG(n) for @p eci (0 … 999999), written from Upper
    /// mode through P/S, so that the stream goes on in Upper mode: 21 bits
    /// for ECI 26 (UTF-8).
    static BitBuffer eciDesignator(int eci);

    /// @p stream cut into code words of @p wordSize bits (6, 8, 10 or 12):
    /// a word whose first wordSize − 1 bits are all equal gets a stuffed
    /// complementary bit, and the last word is filled with 1 bits (ending in 0
    /// when it would be all 1). Empty for an empty stream. @p fillBits, when
    /// given, receives the number of bits that fill the last word.
    static BitBuffer stuffBits(const BitBuffer &stream, int wordSize, int *fillBits = nullptr);

    // Painting steps, in coordinates relative to the centre of the work image
    // (27 × 27 for compact symbols, 151 × 151 for full-range ones).
    void paintCompactCore(QImage &image) const;
    void paintFullCore(QImage &image) const;
    void paintCompactLayers(QImage &image, const BitBuffer &layerBits, int layers) const;
    void paintFullLayers(QImage &image, const BitBuffer &layerBits, int layers) const;
    void paintCompactModeMessage(QImage &image, const BitBuffer &modeMessage) const;
    void paintFullModeMessage(QImage &image, const BitBuffer &modeMessage) const;
    static QImage cropCompactSymbol(const QImage &image, int layers);
    static QImage cropFullSymbol(const QImage &image, int layers);

private:
    /// The data stream of the payload, or an empty optional when the text
    /// payload cannot be written as UTF-8 (refused).
    std::optional<BitBuffer> payloadStream(int *endMode);
    QImage paintSymbol(const AztecSymbolSize &size, const BitBuffer &layerBits, const BitBuffer &modeMessage) const;
};

} // namespace Zebrik
