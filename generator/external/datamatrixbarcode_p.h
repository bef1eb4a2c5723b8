// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * Data Matrix ECC 200 through libdmtx. The payload is taken as text (bytes
 * are decoded as UTF-8), trimmed and encoded as UTF-8 with the library's
 * default scheme and symbol size choice. The image carries a two-module
 * margin on every side.
 */
class ZEBRIK_EXPORT_TEST_ONLY DataMatrixBarcode : public AbstractBarcodePrivate
{
public:
    /// Longest text accepted, in UTF-16 code units before trimming. The
    /// largest symbol, 144 x 144, holds 1558 data codewords (ISO/IEC 16022
    /// table 7); longer texts are refused before the library spends time on
    /// them.
    static constexpr qsizetype MaxTextLength = 1200;

    DataMatrixBarcode();
    ~DataMatrixBarcode() override;

    /// The symbol at one pixel per module, or a null image when the text is
    /// longer than MaxTextLength or does not fit into the largest symbol.
    QImage renderImage() override;
};

} // namespace Zebrik
