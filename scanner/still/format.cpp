// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "format_p.h"

#include <iterator>
#include <utility>

namespace Zebrik::Format {

namespace {

// Both sides of every row carry the same bit.
constexpr std::pair<ZXing::BarcodeFormat, BarcodeFormat> formatMap[] = {
    {ZXing::BarcodeFormat::None, NoFormat},
    {ZXing::BarcodeFormat::Aztec, Aztec},
    {ZXing::BarcodeFormat::Codabar, Codabar},
    {ZXing::BarcodeFormat::Code39, Code39},
    {ZXing::BarcodeFormat::Code93, Code93},
    {ZXing::BarcodeFormat::Code128, Code128},
    {ZXing::BarcodeFormat::DataBar, DataBar},
    {ZXing::BarcodeFormat::DataBarExpanded, DataBarExpanded},
    {ZXing::BarcodeFormat::DataMatrix, DataMatrix},
    {ZXing::BarcodeFormat::EAN8, EAN8},
    {ZXing::BarcodeFormat::EAN13, EAN13},
    {ZXing::BarcodeFormat::ITF, ITF},
    {ZXing::BarcodeFormat::MaxiCode, MaxiCode},
    {ZXing::BarcodeFormat::PDF417, PDF417},
    {ZXing::BarcodeFormat::QRCode, QRCode},
    {ZXing::BarcodeFormat::UPCA, UPCA},
    {ZXing::BarcodeFormat::UPCE, UPCE},
};

// Evaluated by the compiler alone, through the assertion below: a row whose two values differ, say
// 0x0400 against 0x0800, stops the build.
constexpr bool sameBits()
{
    for (const auto &[reader, ours] : formatMap) {
        if (int(reader) != int(ours))
            return false;
    }
    return true;
}
static_assert(sameBits(), "the scanner's format bits must equal the reader's");

} // namespace

ZXing::BarcodeFormats toZXing(BarcodeFormats formats)
{
    ZXing::BarcodeFormats result;
    for (const auto &[reader, ours] : formatMap) {
        // Qt's testFlag() with a zero flag is true for an empty set, so the NoFormat row is passed
        // over. A set of 0x2200 matches the EAN13 (0x0200) and QRCode (0x2000) rows and gathers
        // both.
        if (ours != NoFormat && formats.testFlag(ours))
            result |= reader;
    }
    return result;
}

BarcodeFormat fromZXing(ZXing::BarcodeFormat format)
{
    for (const auto &[reader, ours] : formatMap) {
        // Compares the whole value, not single bits, so a combination of several formats matches
        // no row.
        if (reader == format)
            return ours;
    }
    return NoFormat;
}

ZXing::BarcodeFormats readerFormats(BarcodeFormats formats)
{
    // Tested before the conversion, which turns an empty set into an empty set. A request holding
    // only unlisted bits, such as 0x10000, is not empty here and converts to no formats.
    if (!formats)
        return ZXingCompat::AnyFormat;
    return toZXing(formats);
}

} // namespace Zebrik::Format
