// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The one place that knows which zxing-cpp release is installed.
//
// The code of both libraries speaks in zxing-cpp 2.x terms (ReaderOptions,
// ImageFormat::BGRA, CharacterSet::BINARY, BarcodeFormat::Any). zxing-cpp
// 1.4, which Debian 12 ships, has the same numeric layouts under other names;
// this header maps them so that the rest of the code builds on both.
#pragma once

#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8 // Result::text() is UTF-8 std::string, as in 2.x
#endif

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <ZXing/ZXVersion.h>

#include <exception>
#include <utility>
#include <new>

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

// "Every format the reader knows": 0x1FFFF in 1.4 (up to Micro QR Code),
// 0xFFFFF in 2.x. Always use the name, never the number.
inline constexpr ZXing::BarcodeFormat AnyFormat = ZXing::BarcodeFormat::Any;

// The writer's "one wide character is one byte" character set. Its number
// differs between releases; the name does not.
inline constexpr ZXing::CharacterSet BinaryCharacterSet = ZXing::CharacterSet::BINARY;

// BitMatrix::row(y), a range over one byte-sized cell per module (non-zero
// is set), exists in every 2.x release but in 1.4 only when the library was
// configured with ZX_FAST_BIT_STORAGE (Debian's is). Without it, read cells
// with get(x, y).
#if ZXING_VERSION_MAJOR >= 2 || defined(ZX_FAST_BIT_STORAGE)
#define ZEBRIK_ZXING_HAS_MATRIX_ROWS 1
#endif

// ZXing::ReadBarcode, safe on every release. Call this, never ReadBarcode.
//
// zxing-cpp 1.4 is built with assertions enabled on Debian, and two of its
// detectors can abort the process:
//
// - Its row scanner, on some GS1 DataBar images (stacked symbols, and plain
//   ones slightly rotated, noisy or in perspective): a DataBar result arrives
//   already counting several lines, and the duplicate check against a result
//   found on an earlier row asserts `lineCount() == 1`. Such a duplicate is
//   only compared when the scan goes on after the first DataBar find, which a
//   minimum line count of 1 prevents: with one symbol wanted, the scan stops
//   at its first find. The DataBar formats are therefore read in a pass of
//   their own with that setting, after the other formats.
//
// - Its Micro QR Code sampler, on finder-like patterns of one pixel per
//   module whose centre is damaged or cut: it fits a line to each side of the
//   ring around the centre, a side with fewer than two distinct points gives
//   an undefined line, and intersecting it asserts. Every finder pattern that
//   no QR Code claims reaches that sampler when Micro QR Code is requested,
//   so the general detector cannot be made safe from outside. Micro QR Code
//   is read in a pass of its own with the pure-symbol detector instead, which
//   takes the symbol's corners from the image's dark area and never fits
//   lines: it reads an upright Micro QR Code that the image shows alone.
//
// zxing-cpp 1.4 also throws from its detectors on some tiny images (its Aztec
// detector indexes a vector at a negative position and gets
// std::out_of_range): that is a failed read, given as an invalid result, not
// an exception through the caller's event loop. Allocation failures pass.
inline ZXing::Result readBarcodeUnguarded(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
#if ZXING_VERSION_MAJOR < 2
    const ZXing::BarcodeFormats requested = options.formats().empty() ? AnyFormat : options.formats();
    const ZXing::BarcodeFormats dataBar = requested & (ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded);
    const ZXing::BarcodeFormats microQr = requested & ZXing::BarcodeFormat::MicroQRCode;
    ZXing::BarcodeFormats others = requested;
    others.setFlag(ZXing::BarcodeFormat::DataBar, false)
        .setFlag(ZXing::BarcodeFormat::DataBarExpanded, false)
        .setFlag(ZXing::BarcodeFormat::MicroQRCode, false);
    if (others == requested)
        return ZXing::ReadBarcode(view, options);

    ZXing::ReaderOptions passOptions = options;
    if (!others.empty()) {
        passOptions.setFormats(others);
        if (ZXing::Result result = ZXing::ReadBarcode(view, passOptions); result.isValid())
            return result;
    }
    if (!microQr.empty()) {
        ZXing::ReaderOptions microQrOptions = options;
        microQrOptions.setFormats(microQr);
        microQrOptions.setIsPure(true);
        if (ZXing::Result result = ZXing::ReadBarcode(view, microQrOptions); result.isValid() || dataBar.empty())
            return result;
    }
    passOptions.setFormats(dataBar);
    passOptions.setMinLineCount(1);
    return ZXing::ReadBarcode(view, passOptions);
#else
    return ZXing::ReadBarcode(view, options);
#endif
}

// ZXing::ReadBarcodes with the same mends, and one more: its merge of the
// finds on each level of its image pyramid compares results with
// Result::operator==, which asserts `lineCount() == 1` on a linear result
// read from several rows; the same EAN-13 symbol found at full and at half
// size aborts the process. Linear formats are therefore read at full size
// only, where the row scanner merges its own finds, and the 2-D formats in
// a pass of their own. The DataBar formats are read in their pass of one
// symbol (one DataBar symbol at most), Micro QR Code in the pure-symbol pass
// (found only when the image shows it alone).
inline ZXing::Results readBarcodesUnguarded(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
#if ZXING_VERSION_MAJOR < 2
    const ZXing::BarcodeFormats requested = options.formats().empty() ? AnyFormat : options.formats();
    const ZXing::BarcodeFormats dataBar = requested & (ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded);
    const ZXing::BarcodeFormats microQr = requested & ZXing::BarcodeFormat::MicroQRCode;
    ZXing::BarcodeFormats linear = requested & ZXing::BarcodeFormat::LinearCodes;
    linear.setFlag(ZXing::BarcodeFormat::DataBar, false).setFlag(ZXing::BarcodeFormat::DataBarExpanded, false);
    ZXing::BarcodeFormats twoD = requested & ZXing::BarcodeFormat::MatrixCodes;
    twoD.setFlag(ZXing::BarcodeFormat::MicroQRCode, false);

    ZXing::Results results;
    if (!twoD.empty()) {
        ZXing::ReaderOptions twoDOptions = options;
        twoDOptions.setFormats(twoD);
        results = ZXing::ReadBarcodes(view, twoDOptions);
    }
    if (!linear.empty()) {
        ZXing::ReaderOptions linearOptions = options;
        linearOptions.setFormats(linear);
        linearOptions.setTryDownscale(false);
        for (ZXing::Result &result : ZXing::ReadBarcodes(view, linearOptions))
            results.push_back(std::move(result));
    }
    if (!microQr.empty()) {
        ZXing::ReaderOptions microQrOptions = options;
        microQrOptions.setFormats(microQr);
        microQrOptions.setIsPure(true);
        if (ZXing::Result result = ZXing::ReadBarcode(view, microQrOptions); result.isValid())
            results.push_back(std::move(result));
    }
    if (!dataBar.empty()) {
        ZXing::ReaderOptions dataBarOptions = options;
        dataBarOptions.setFormats(dataBar);
        dataBarOptions.setMinLineCount(1);
        if (ZXing::Result result = ZXing::ReadBarcode(view, dataBarOptions); result.isValid())
            results.push_back(std::move(result));
    }
    return results;
#else
    return ZXing::ReadBarcodes(view, options);
#endif
}

inline ZXing::Results readBarcodes(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
    try {
        return readBarcodesUnguarded(view, options);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

inline ZXing::Result readBarcode(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
    try {
        return readBarcodeUnguarded(view, options);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace Zebrik::ZXingCompat
