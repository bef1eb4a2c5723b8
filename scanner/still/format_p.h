// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>

#include <zxingcompat.h>

namespace Zebrik::Format {

/// The reader formats of the formats set in @p formats; bits without a
/// symbology are dropped.
ZXing::BarcodeFormats toZXing(BarcodeFormats formats);
/// The scanner format of a reader format; NoFormat for the reader's formats
/// that the enumeration does not name (Micro QR Code among them).
BarcodeFormat fromZXing(ZXing::BarcodeFormat format);
/// The reader's format set for a scan request: every format the reader
/// knows for an empty request, else toZXing(formats).
ZXing::BarcodeFormats readerFormats(BarcodeFormats formats);

} // namespace Zebrik::Format
