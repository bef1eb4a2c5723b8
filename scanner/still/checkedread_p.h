// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <zxingcompat.h>

namespace Zebrik::CheckedRead {

/**
 * Whether an ITF symbol read from @p luminance (dense 8-bit luminance, the
 * picture the reader read) has light on both sides of the bars it was read
 * from, a few rows (columns, for a vertical read) above and below the middle
 * of its scan lines, as on the scan lines themselves.
 *
 * Interleaved 2 of 5 has no mandatory check character and a free even
 * length, and zxing-cpp 1.4 checks its quiet zones (ISO/IEC 16390:2007,
 * 6 × 10X) on the scan line only. A line that crosses a tilted symbol
 * through its long top or bottom edge enters or leaves it in white and reads
 * the pairs in between as a symbol of its own, shorter than the printed one.
 * The rows beside such a line show the bars it missed right next to the
 * start or stop pattern; beside a whole symbol they show its quiet zone.
 * Each row k pixels off the line is looked at over 2X beyond k + 1 pixels
 * from the symbol's ends (bars tilted by up to 45° move by k at most), for k
 * of 1X to 6X, where X is the narrow width the content and the line's
 * length give with the widest wide bars (3X).
 *
 * True for results of other symbologies.
 */
bool itfQuietZonesClear(const ZXing::ImageView &luminance, const ZXing::Result &result);

/// ReadPasses::readOne() without ITF results that fail itfQuietZonesClear():
/// where the one symbol read fails, the first of all symbols that passes.
ZXing::Result readOne(const ZXing::ImageView &view, const ZXing::ReaderOptions &options);

/// ReadPasses::readAll() without ITF results that fail itfQuietZonesClear().
ZXing::Results readAll(const ZXing::ImageView &view, const ZXing::ReaderOptions &options);

} // namespace Zebrik::CheckedRead
