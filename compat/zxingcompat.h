// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The one place that knows which zxing-cpp release is installed.
//
// The code of both libraries speaks in zxing-cpp 2.x terms (ReaderOptions,
// ImageFormat::BGRA, CharacterSet::BINARY, BarcodeFormat::Any). zxing-cpp
// 1.4, which Debian 12 ships, has the same numeric layouts under other names;
// this header and zxingwritercompat.h map them so that the rest of the code
// builds on both. Names only: how the scanner reads (its passes around the
// 1.4 reader's faults) lives in scanner/still/readpasses_p.h.
#pragma once

#include "zxingwritercompat.h"

#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>

#include <cstdint>

#if ZXING_VERSION_MAJOR < 2
#include <ZXing/DecodeHints.h>
namespace ZXing {
// 2.x renamed DecodeHints to ReaderOptions without changing its members.
using ReaderOptions = DecodeHints;
} // namespace ZXing
#endif

namespace Zebrik::ZXingCompat {

// Pixel layouts of ZXing::ImageView: the top byte is the bytes per pixel, the
// lower three bytes the indices of red, green and blue within a pixel. 1.x
// calls the four-byte layouts XRGB/BGRX/XBGR/RGBX; 2.x ARGB/BGRA/ABGR/RGBA.
namespace ImageFormat {
inline constexpr ZXing::ImageFormat Lum = ZXing::ImageFormat::Lum;
inline constexpr ZXing::ImageFormat RGB = ZXing::ImageFormat::RGB;
inline constexpr ZXing::ImageFormat BGR = ZXing::ImageFormat::BGR;
#if ZXING_VERSION_MAJOR < 2
inline constexpr ZXing::ImageFormat ARGB = ZXing::ImageFormat::XRGB;
inline constexpr ZXing::ImageFormat BGRA = ZXing::ImageFormat::BGRX;
inline constexpr ZXing::ImageFormat ABGR = ZXing::ImageFormat::XBGR;
inline constexpr ZXing::ImageFormat RGBA = ZXing::ImageFormat::RGBX;
#else
inline constexpr ZXing::ImageFormat ARGB = ZXing::ImageFormat::ARGB;
inline constexpr ZXing::ImageFormat BGRA = ZXing::ImageFormat::BGRA;
inline constexpr ZXing::ImageFormat ABGR = ZXing::ImageFormat::ABGR;
inline constexpr ZXing::ImageFormat RGBA = ZXing::ImageFormat::RGBA;
#endif
} // namespace ImageFormat

static_assert(static_cast<uint32_t>(ImageFormat::ARGB) == 0x04010203u);
static_assert(static_cast<uint32_t>(ImageFormat::BGRA) == 0x04020100u);
static_assert(static_cast<uint32_t>(ImageFormat::ABGR) == 0x04030201u);
static_assert(static_cast<uint32_t>(ImageFormat::RGBA) == 0x04000102u);

} // namespace Zebrik::ZXingCompat
