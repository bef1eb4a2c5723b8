// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * Code 93 (AIM USS Code 93), always full ASCII: every byte from 0x00 to 0x7F
 * is encoded, those outside the 43 base characters as a shift symbol and a
 * letter. The check characters C and K are always added, and a one-module
 * termination bar follows the stop character. A payload with a character
 * outside ASCII is refused.
 */
class Code93Barcode : public AbstractBarcodePrivate
{
public:
    Code93Barcode();
    ~Code93Barcode() override;

    /// The symbol one pixel per module and one pixel high, with a ten-pixel
    /// quiet zone on each side; a null image (and InvalidCharacter) for a
    /// payload with a character outside ASCII.
    QImage renderImage() override;

    /// The nine modules of the symbol with the value @p id (0 to 46, and 47
    /// for start/stop), true for a bar. Any other value is a programming
    /// error: it logs a warning and returns an empty list.
    static QList<bool> sequenceForID(int id);
};

} // namespace Zebrik
