// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * Data Matrix ECC 200 through libdmtx, with the library's default scheme and
 * symbol size choice. A text payload is trimmed and encoded as UTF-8; a
 * byte payload is encoded exactly as it is, every byte 0-255 included. The
 * image carries a two-module margin on every side.
 */
class DataMatrixBarcode : public AbstractBarcodePrivate
{
public:
    /// Longest text accepted, in UTF-16 code units before trimming. The
    /// largest symbol, 144 x 144, holds 1558 data codewords (ISO/IEC 16022
    /// table 7); longer texts are refused before the library spends time on
    /// them.
    static constexpr qsizetype MaxTextLength = 1200;
    /// Longest byte payload accepted: 1558 codewords hold at most 3116
    /// digits, two to a codeword (ISO/IEC 16022 table 7).
    static constexpr qsizetype MaxByteLength = 3116;

    DataMatrixBarcode();
    ~DataMatrixBarcode() override;

    /// The symbol at one pixel per module, or a null image when the text is
    /// longer than MaxTextLength or does not fit into the largest symbol.
    QImage renderImage() override;
};

} // namespace Zebrik
