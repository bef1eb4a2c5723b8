// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "videoscannerframe_p.h"

#include <zxingcompat.h>

namespace Zebrik {

/**
 * Whether a view of @p width × @p height pixels lies inside @p planeSize
 * bytes: the view starts @p offset bytes in, its pixels are @p pixelStep bytes
 * apart and each spans @p bytesPerPixel bytes, its rows are @p rowStride bytes
 * apart (0: width × pixelStep, as the ZXing reader takes it). False for a
 * non-positive size or step and for a negative offset or stride.
 */
bool viewFits(qsizetype planeSize, int offset, int rowStride, int pixelStep,
                                             int bytesPerPixel, int width, int height);

/**
 * Reads one barcode of frame.formats() from @p frame with the ZXing reader:
 * luminance or colour samples in place, the sampler and JPEG formats through
 * a converted QImage. Maps the frame read-only when needed and undoes only
 * its own mapping; a frame that another holder keeps mapped read-write
 * cannot be mapped and reads as nothing. Returns an invalid result, without calling the reader, for an
 * unknown or invalid pixel format, a frame whose pixels cannot be had, a
 * non-positive size, a size over the still reader's limit
 * (maximumReadPixels), or a plane too small for the frame's size and stride.
 */
ZXing::Result readFrame(VideoScannerFrame &frame);

} // namespace Zebrik
