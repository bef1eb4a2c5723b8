// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>

#include <zxingcompat.h>

#include <vector>

namespace Zebrik {

/// Where a finder pattern of a Micro QR Code may lie: the centre of its
/// 3 × 3 dark square, in pixels, and its module size.
struct FinderCandidate
{
    float x = 0;
    float y = 0;
    float moduleSize = 0;
};

/**
 * The places in @p view (dense 8-bit luminance) that show the finder
 * pattern of a Micro QR Code (ISO/IEC 18004:2015, 6.3.3): dark, light,
 * dark, light and dark runs in the ratio 1:1:3:1:1 across its centre both
 * along a row and along a column, and the light ring of one module around
 * it that every Micro QR Code has (separator and quiet zone); or, for a
 * pattern turned off the picture's axes, those runs along both diagonals
 * too. At most @p maxCandidates of them, in the order found. Every sixth
 * row is looked at, so a finder pattern of modules of two pixels or more is
 * seen through its centre; large modules are looked for in the picture
 * subsampled by 4 and by 16.
 */
std::vector<FinderCandidate> microQrFinderCandidates(const ZXing::ImageView &view, int maxCandidates);

/**
 * Whether the dark pixels of @p view (dense 8-bit luminance) may fill a
 * square alone, as a symbol shown without anything else around it does:
 * false where, on a grid of about 65 536 pixels, those darker than halfway
 * between the darkest and the lightest span a box far from square (noise or
 * clutter across a wide picture), where the picture shows too little
 * contrast for zxing-cpp's binarizer, or nothing dark at all. A cheap test
 * before the pure-symbol detector's read of a whole picture, which fails
 * unless its own dark pixels span a square.
 */
bool mayShowSymbolAlone(const ZXing::ImageView &view);

} // namespace Zebrik
