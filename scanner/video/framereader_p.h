// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "videoscannerframe_p.h"

#include <Zebrik/scanresult.h>

#include <QtCore/QRect>
#include <QtCore/QRectF>

#include <zxingcompat.h>

namespace Zebrik {

/**
 * Whether a view of @p width × @p height pixels lies inside @p planeSize
 * bytes: the view starts @p offset bytes in, its pixels are @p pixelStep bytes
 * apart and each spans @p bytesPerPixel bytes, its rows are @p rowStride bytes
 * apart (0: width × pixelStep, as the ZXing reader takes it). False for a
 * non-positive size or step and for a negative offset or stride.
 */
bool viewFits(qsizetype planeSize, int offset, int rowStride, int pixelStep, int bytesPerPixel, int width, int height);

/**
 * @p region in normalised frame coordinates, made usable: a rectangle with a
 * negative width or height is normalised first, then intersected with the
 * frame (0, 0, 1, 1). A rectangle with a coordinate that is not finite, or
 * one that is empty or lies outside the frame after that, gives the whole
 * frame.
 */
QRectF clampedRegion(const QRectF &region);

/**
 * The pixels of a frame of @p frameSize covered by @p region (normalised,
 * clamped by clampedRegion()): every pixel the region touches, at least one
 * column and one row. An empty rectangle for an empty frame.
 */
QRect pixelRegion(const QRectF &region, QSize frameSize);

/**
 * Reads one barcode of frame.formats() from the region of interest of
 * @p frame with the ZXing reader, and once more with the region's luminance
 * inverted when nothing is found and frame.tryInverted(). Luminance or colour
 * samples are read in place, through a view over the region of the mapped
 * plane (no copy); 10-bit samples through an 8-bit copy of the region only;
 * the sampler and JPEG formats through a converted QImage, of which the
 * region is read in place. Maps the frame read-only when needed and undoes
 * only its own mapping; a frame that another holder keeps mapped read-write
 * cannot be mapped and reads as nothing. Returns an invalid result, without
 * calling the reader, for an unknown or invalid pixel format, a frame whose
 * pixels cannot be had, a non-positive size, a size over the still reader's
 * limit (maximumReadPixels), or a plane too small for the frame's size and
 * stride. The result's coordinates are those of the region as it lies in
 * memory: scanFrame() gives frame coordinates.
 */
ZXing::Result readFrame(VideoScannerFrame &frame);

/// readFrame() as a ScanResult whose rectangle is in frame coordinates: the
/// upright picture, top-left origin, whatever the region and the direction of
/// the scan lines.
ScanResult scanFrame(VideoScannerFrame &frame);

} // namespace Zebrik
