// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "readpasses_p.h"

#include "format_p.h"

#include <exception>
#include <new>
#include <utility>

namespace Zebrik::ReadPasses {

namespace {

// How the scanner reads: ZXing::ReadBarcode and ZXing::ReadBarcodes in passes
// that keep the process alive on every release.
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
ZXing::Result readOneUnguarded(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
#if ZXING_VERSION_MAJOR < 2
    const ZXing::BarcodeFormats requested = options.formats().empty() ? ZXingCompat::AnyFormat : options.formats();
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
ZXing::Results readAllUnguarded(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
#if ZXING_VERSION_MAJOR < 2
    const ZXing::BarcodeFormats requested = options.formats().empty() ? ZXingCompat::AnyFormat : options.formats();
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

} // namespace

ZXing::ReaderOptions options(Format::BarcodeFormats formats)
{
    ZXing::ReaderOptions options;
    options.setFormats(Format::readerFormats(formats));
    return options;
}

ZXing::Results readAll(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
    try {
        return readAllUnguarded(view, options);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

ZXing::Result readOne(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
    try {
        return readOneUnguarded(view, options);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace Zebrik::ReadPasses
