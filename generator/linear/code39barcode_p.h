// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <core/abstractbarcode_p.h>

namespace Zebrik {

/**
 * Code 39 (ISO/IEC 16388): the 43 data characters between two start/stop
 * characters, no check character, no full-ASCII extension. Lower-case letters
 * are encoded as upper case; a payload with any other character without a
 * pattern is refused. Narrow elements are one pixel wide, wide ones two.
 */
class Code39Barcode : public AbstractBarcodePrivate
{
public:
    Code39Barcode();
    ~Code39Barcode() override;

    /// The symbol one pixel per narrow element and one pixel high, with a
    /// ten-pixel quiet zone on each side; a null image (and InvalidCharacter)
    /// for a payload with a character that has no pattern after upper-casing.
    QImage renderImage() override;
};

} // namespace Zebrik
