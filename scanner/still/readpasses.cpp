// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "readpasses_p.h"

#include "format_p.h"
#include "microqrfinder_p.h"
#include "microqrgrid_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace Zebrik::ReadPasses {

namespace {

// Micro QR Code, which zxing-cpp 1.4's general detector must not see (see
// below), through its pure-symbol detector: on the whole picture, which
// reads an upright symbol shown alone (where the picture's dark pixels may
// fill a square), then on a crop around each finder
// pattern located here, turned so that the finder pattern lies top left.
// The symbol's size is not known from its finder pattern: each of the four
// sizes (11 to 17 modules, ISO/IEC 18004:2015, Table 1) is tried.
constexpr std::array<int, 4> microQrSizes = {11, 13, 15, 17};

// Finder patterns tried in one picture: enough for a sheet of symbols,
// few enough that a picture of finder-like clutter stays cheap.
constexpr int maxFinderCandidates = 16;

// Crop margin beyond the symbol, in modules: within its two-module quiet
// zone (ISO/IEC 18004:2015, 6.3.8), with room for a misjudged module size.
constexpr float cropMargin = 1.5f;

// A crop of the picture, turned by a multiple of 90 degrees.
struct TurnedCrop
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int degrees = 0; // as ZXing::ImageView::rotated() turns it
};

// A point of the turned crop's view in the picture's coordinates.
ZXing::PointI toPicture(const TurnedCrop &crop, ZXing::PointI point)
{
    ZXing::PointI inCrop = point;
    switch (crop.degrees) {
    case 90:
        inCrop = {point.y, crop.height - 1 - point.x};
        break;
    case 180:
        inCrop = {crop.width - 1 - point.x, crop.height - 1 - point.y};
        break;
    case 270:
        inCrop = {crop.width - 1 - point.y, point.x};
        break;
    default:
        break;
    }
    return {crop.left + inCrop.x, crop.top + inCrop.y};
}

// The crop that holds a symbol of @p modules modules whose finder pattern
// is @p candidate and lies towards (-@p dirX, -@p dirY) from the symbol's
// centre; none where too little of it lies in the picture.
std::optional<TurnedCrop> cropAround(const ZXing::ImageView &view, const FinderCandidate &candidate, int dirX, int dirY,
                                     int modules)
{
    const float module = candidate.moduleSize;
    const float finderEdgeX = candidate.x - dirX * 3.5f * module;
    const float finderEdgeY = candidate.y - dirY * 3.5f * module;
    const float farX = finderEdgeX + dirX * modules * module;
    const float farY = finderEdgeY + dirY * modules * module;
    const int left = std::max(0, int(std::floor(std::min(finderEdgeX, farX) - cropMargin * module)));
    const int top = std::max(0, int(std::floor(std::min(finderEdgeY, farY) - cropMargin * module)));
    const int right = std::min(view.width(), int(std::ceil(std::max(finderEdgeX, farX) + cropMargin * module)));
    const int bottom = std::min(view.height(), int(std::ceil(std::max(finderEdgeY, farY) + cropMargin * module)));
    if (float(right - left) < modules * module || float(bottom - top) < modules * module)
        return std::nullopt;
    // The turn that brings the finder pattern's corner to the top left.
    const int degrees = dirX > 0 ? (dirY > 0 ? 0 : 90) : (dirY > 0 ? 270 : 180);
    return TurnedCrop{left, top, right - left, bottom - top, degrees};
}

ZXing::Result readTurnedCrop(const ZXing::ImageView &view, const TurnedCrop &crop, const ZXing::ReaderOptions &pure)
{
    ZXing::Result result =
        ZXing::ReadBarcode(view.cropped(crop.left, crop.top, crop.width, crop.height).rotated(crop.degrees), pure);
    if (result.isValid()) {
        ZXing::Position position = result.position();
        for (auto &corner : position)
            corner = toPicture(crop, corner);
        result.setPosition(position);
    }
    return result;
}

// Whether @p candidate lies within the corners of a symbol already read.
bool insideRead(const ZXing::Results &results, const FinderCandidate &candidate)
{
    return std::any_of(results.begin(), results.end(), [&](const ZXing::Result &result) {
        int left = result.position()[0].x, right = left, top = result.position()[0].y, bottom = top;
        for (const auto &corner : result.position()) {
            left = std::min(left, corner.x), right = std::max(right, corner.x);
            top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
        }
        return candidate.x >= left && candidate.x <= right + 1 && candidate.y >= top && candidate.y <= bottom + 1;
    });
}

// The symbol around @p candidate read in the quarter turns of the crops of
// every size in @p view; the result's corners in @p view's coordinates.
ZXing::Result readAround(const ZXing::ImageView &view, const FinderCandidate &candidate,
                         const ZXing::ReaderOptions &pure)
{
    for (int corner = 0; corner < 4; ++corner) {
        const int dirX = corner & 1 ? -1 : 1;
        const int dirY = corner & 2 ? -1 : 1;
        for (int modules : microQrSizes) {
            const std::optional<TurnedCrop> crop = cropAround(view, candidate, dirX, dirY, modules);
            if (!crop)
                continue;
            if (ZXing::Result result = readTurnedCrop(view, *crop, pure); result.isValid())
                return result;
        }
    }
    return {};
}

// Modules painted around a measured finder pattern's centre module: the
// largest symbol's farthest module (13 modules away, 17 modules in all) and
// its two-module quiet zone (ISO/IEC 18004:2015, 6.3.8).
constexpr int sampledReach = 17 - 4 + 2;

// The symbol around @p candidate read as readAround() does, on its modules
// sampled along the grid measured from the finder pattern: a symbol
// turned off a quarter turn, whose corners the pure-symbol detector misses
// along the picture's axes. The result's corners in @p view's coordinates,
// within the picture.
ZXing::Result readSampledAround(const ZXing::ImageView &view, const FinderCandidate &candidate,
                                const ZXing::ReaderOptions &pure)
{
    const std::optional<FinderGeometry> finder = measuredFinder(view, candidate);
    if (!finder)
        return {};
    const SampledModules modules(view, *finder, sampledReach);
    ZXing::Result result = readAround(modules.view(), modules.candidate(), pure);
    if (result.isValid()) {
        ZXing::Position position = result.position();
        for (auto &corner : position) {
            const ZXing::PointI inPicture = modules.toPicture(corner);
            corner = {std::clamp(inPicture.x, 0, view.width() - 1), std::clamp(inPicture.y, 0, view.height() - 1)};
        }
        result.setPosition(position);
    }
    return result;
}

} // namespace

Luminance denseLuminance(const ZXing::ImageView &view)
{
    if (view.format() == ZXing::ImageFormat::None // the reader refuses it
        || (view.format() == ZXingCompat::ImageFormat::Lum && view.pixStride() == 1))
        return {{}, view};
    const int width = view.width();
    const int height = view.height();
    std::vector<uint8_t> copy(size_t(width) * size_t(height));
    uint8_t *out = copy.data();
    if (view.format() == ZXingCompat::ImageFormat::Lum) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                *out++ = *view.data(x, y);
        }
    } else {
        const int red = ZXing::RedIndex(view.format());
        const int green = ZXing::GreenIndex(view.format());
        const int blue = ZXing::BlueIndex(view.format());
        for (int y = 0; y < height; ++y) {
            const uint8_t *pixel = view.data(0, y);
            for (int x = 0; x < width; ++x, pixel += view.pixStride()) {
                // ITU-R BT.601 luma, 0.299 R + 0.587 G + 0.114 B, in 10-bit
                // fixed point rounded to nearest: zxing-cpp's RGBToLum.
                *out++ = uint8_t((306 * pixel[red] + 601 * pixel[green] + 117 * pixel[blue] + 0x200) >> 10);
            }
        }
    }
    const ZXing::ImageView dense(copy.data(), width, height, ZXingCompat::ImageFormat::Lum);
    return {std::move(copy), dense};
}

ZXing::Results readMicroQrCodes(const ZXing::ImageView &luminance, const ZXing::ReaderOptions &options, bool firstOnly)
{
    ZXing::ReaderOptions pure = options;
    pure.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    pure.setIsPure(true);
    ZXing::Results results;
    // The whole picture costs the pure-symbol detector a binarization of
    // every pixel; a picture of nothing readable, the common video frame,
    // seldom shows a lone square.
    if (ZXing::Result whole = mayShowSymbolAlone(luminance) ? ZXing::ReadBarcode(luminance, pure) : ZXing::Result();
        whole.isValid()) {
        results.push_back(std::move(whole));
        if (firstOnly)
            return results;
    }
    for (const FinderCandidate &candidate : microQrFinderCandidates(luminance, maxFinderCandidates)) {
        if (insideRead(results, candidate))
            continue;
        ZXing::Result result = readAround(luminance, candidate, pure);
        if (!result.isValid())
            result = readSampledAround(luminance, candidate, pure);
        if (!result.isValid())
            continue;
        results.push_back(std::move(result));
        if (firstOnly)
            return results;
    }
    return results;
}

namespace {

#if ZXING_VERSION_MAJOR < 2
// The formats @p others and the DataBar formats @p dataBar in one pass, so
// that the row scanner walks each row once for every linear format, at the
// minimum line count of 1 that keeps it from aborting (see below). Each
// format's reader sees there what it sees in a pass of its own. Returns
// what that settles: the symbol that the other formats' pass, or else the
// DataBar pass, finds first; an invalid result where both find nothing
// (the common case, a video frame); none where the passes must follow.
std::optional<ZXing::Result> readTogether(const ZXing::ImageView &luminance, const ZXing::ReaderOptions &options,
                                          const ZXing::BarcodeFormats &others, const ZXing::BarcodeFormats &dataBar)
{
    ZXing::ReaderOptions together = options;
    together.setFormats(others | dataBar);
    together.setMinLineCount(1);
    ZXing::Result first = ZXing::ReadBarcode(luminance, together);
    if (!first.isValid() || !ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes).testFlag(first.format()))
        return first;
    // A linear find, seen on one row only. Where it lies on the full-size
    // picture, the other formats' pass reads that picture as this pass did
    // up to the find, and then finds what the other linear formats alone
    // find on it, on as many rows as asked. Where that is nothing, a DataBar
    // find stands, and any other leaves the passes to follow in full.
    ZXing::ReaderOptions linear = options;
    linear.setFormats(others & ZXing::BarcodeFormat::LinearCodes);
    linear.setTryDownscale(false);
    if (!linear.formats().empty()) {
        if (ZXing::Result result = ZXing::ReadBarcode(luminance, linear); result.isValid())
            return result;
    }
    if (dataBar.testFlag(first.format()))
        return first;
    return std::nullopt;
}
#endif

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
//   at its first find. The DataBar formats are therefore only read with that
//   setting: together with the other formats in a first pass that must
//   confirm a linear find of another format, or in a pass of their own,
//   after the other formats.
//
// - Its Micro QR Code sampler, on finder-like patterns of one pixel per
//   module whose centre is damaged or cut: it fits a line to each side of the
//   ring around the centre, a side with fewer than two distinct points gives
//   an undefined line, and intersecting it asserts. Every finder pattern that
//   no QR Code claims reaches that sampler when Micro QR Code is requested,
//   so the general detector cannot be made safe from outside. Micro QR Code
//   is read in a pass of its own with the pure-symbol detector instead, which
//   takes the symbol's corners from the image's dark area and never fits
//   lines: it reads an upright Micro QR Code that the image shows alone,
//   and so one in any quarter turn and place once cropped and turned
//   around its finder pattern (readMicroQrCodes() above).
//
// zxing-cpp 1.4 also throws from its detectors on some tiny images (its Aztec
// detector indexes a vector at a negative position and gets
// std::out_of_range): that is a failed read, given as an invalid result, not
// an exception through the caller's event loop. Allocation failures pass.
ZXing::Result readOneUnguarded(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
#if ZXING_VERSION_MAJOR < 2
    const ZXing::BarcodeFormats requested = options.formats().empty() ? ZXingCompat::AnyFormat : options.formats();
    const ZXing::BarcodeFormats dataBar =
        requested & (ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded);
    const ZXing::BarcodeFormats microQr = requested & ZXing::BarcodeFormat::MicroQRCode;
    ZXing::BarcodeFormats others = requested;
    others.setFlag(ZXing::BarcodeFormat::DataBar, false)
        .setFlag(ZXing::BarcodeFormat::DataBarExpanded, false)
        .setFlag(ZXing::BarcodeFormat::MicroQRCode, false);
    if (others == requested)
        return ZXing::ReadBarcode(view, options);

    const Luminance luminance = denseLuminance(view);
    bool dataBarSearched = false;
    if (!others.empty() && !dataBar.empty()) {
        if (const std::optional<ZXing::Result> settled = readTogether(luminance.view, options, others, dataBar)) {
            if (settled->isValid())
                return *settled;
            others = {};
            dataBarSearched = true;
        }
    }
    ZXing::ReaderOptions passOptions = options;
    if (!others.empty()) {
        passOptions.setFormats(others);
        if (ZXing::Result result = ZXing::ReadBarcode(luminance.view, passOptions); result.isValid())
            return result;
    }
    if (!microQr.empty()) {
        if (ZXing::Results found = readMicroQrCodes(luminance.view, options, true); !found.empty())
            return std::move(found.front());
    }
    if (dataBar.empty() || dataBarSearched)
        return {};
    passOptions.setFormats(dataBar);
    passOptions.setMinLineCount(1);
    return ZXing::ReadBarcode(luminance.view, passOptions);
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
// (on the whole picture and around each finder pattern).
ZXing::Results readAllUnguarded(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
#if ZXING_VERSION_MAJOR < 2
    const ZXing::BarcodeFormats requested = options.formats().empty() ? ZXingCompat::AnyFormat : options.formats();
    const ZXing::BarcodeFormats dataBar =
        requested & (ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded);
    const ZXing::BarcodeFormats microQr = requested & ZXing::BarcodeFormat::MicroQRCode;
    ZXing::BarcodeFormats linear = requested & ZXing::BarcodeFormat::LinearCodes;
    linear.setFlag(ZXing::BarcodeFormat::DataBar, false).setFlag(ZXing::BarcodeFormat::DataBarExpanded, false);
    ZXing::BarcodeFormats twoD = requested & ZXing::BarcodeFormat::MatrixCodes;
    twoD.setFlag(ZXing::BarcodeFormat::MicroQRCode, false);

    const Luminance luminance = denseLuminance(view);
    ZXing::Results results;
    if (!twoD.empty()) {
        ZXing::ReaderOptions twoDOptions = options;
        twoDOptions.setFormats(twoD);
        results = ZXing::ReadBarcodes(luminance.view, twoDOptions);
    }
    if (!linear.empty()) {
        ZXing::ReaderOptions linearOptions = options;
        linearOptions.setFormats(linear);
        linearOptions.setTryDownscale(false);
        for (ZXing::Result &result : ZXing::ReadBarcodes(luminance.view, linearOptions))
            results.push_back(std::move(result));
    }
    if (!microQr.empty()) {
        for (ZXing::Result &result : readMicroQrCodes(luminance.view, options, false))
            results.push_back(std::move(result));
    }
    if (!dataBar.empty()) {
        ZXing::ReaderOptions dataBarOptions = options;
        dataBarOptions.setFormats(dataBar);
        dataBarOptions.setMinLineCount(1);
        if (ZXing::Result result = ZXing::ReadBarcode(luminance.view, dataBarOptions); result.isValid())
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
