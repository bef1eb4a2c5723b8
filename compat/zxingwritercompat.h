// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// zxing-cpp names shared by its writer and its reader, mapped between
// releases: what the generator needs, without the reader's headers.
// zxingcompat.h adds the reader's names.
#pragma once

#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8 // Result::text() is UTF-8 std::string, as in 2.x
#endif

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ZXVersion.h>

namespace Zebrik::ZXingCompat {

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

} // namespace Zebrik::ZXingCompat
