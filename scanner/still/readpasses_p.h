// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>

#include <zxingcompat.h>

#include <cstdint>
#include <vector>

namespace Zebrik::ReadPasses {

/// The reader's options for a scan request of @p formats: the still and the
/// video scanner read with the same ones.
ZXing::ReaderOptions options(Format::BarcodeFormats formats);

/**
 * One symbol of options.formats() in @p view, read in the passes that keep
 * zxing-cpp 1.4 from aborting the process (see readpasses.cpp). An exception
 * of the reader's other than std::bad_alloc is a failed read: an invalid
 * result.
 */
ZXing::Result readOne(const ZXing::ImageView &view, const ZXing::ReaderOptions &options);

/// Every symbol of options.formats() in @p view, read in the same passes,
/// in the reader's order; possibly one symbol more than once.
ZXing::Results readAll(const ZXing::ImageView &view, const ZXing::ReaderOptions &options);

/// An 8-bit luminance view whose rows are dense, with the copy it shows
/// where one was made.
struct Luminance
{
    std::vector<uint8_t> copy;
    ZXing::ImageView view;
};

/**
 * @p view itself where it is dense 8-bit luminance, else a copy that is.
 * zxing-cpp makes the same copy (with the same weights and rounding) at the
 * start of each ReadBarcode call on another view; made once, it serves
 * every pass.
 */
Luminance denseLuminance(const ZXing::ImageView &view);

/**
 * The Micro QR Codes in @p luminance (dense 8-bit luminance) that the
 * pure-symbol detector reads on the whole picture, on a crop around one of
 * their finder patterns turned by a quarter turn, or on their modules
 * sampled along the grid measured from that finder pattern (a symbol turned
 * by any other angle); only the first one when @p firstOnly. Never runs
 * zxing-cpp 1.4's general Micro QR Code detector.
 */
ZXing::Results readMicroQrCodes(const ZXing::ImageView &luminance, const ZXing::ReaderOptions &options, bool firstOnly);

} // namespace Zebrik::ReadPasses
