// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>

#include <zxingcompat.h>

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

} // namespace Zebrik::ReadPasses
