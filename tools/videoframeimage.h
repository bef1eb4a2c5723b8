// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>

QT_BEGIN_NAMESPACE
class QVideoFrame;
QT_END_NAMESPACE

/**
 * Reads one barcode of @p formats from @p frame with Zebrik::ImageScanner,
 * on the calling thread: the luminance plane of planar and semi-planar YUV
 * frames (what video decoders give) in place, as an 8-bit grey picture, any
 * other frame through QVideoFrame::toImage(). The rectangle is in frame
 * coordinates. The empty result for an invalid frame or one that cannot be
 * mapped.
 */
Zebrik::ScanResult scanVideoFrame(const QVideoFrame &frame, Zebrik::Format::BarcodeFormats formats);
