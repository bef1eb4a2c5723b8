// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "checkedread_p.h"

#include "readpasses_p.h"

#include <algorithm>
#include <cmath>

namespace Zebrik::CheckedRead {

namespace {

// The narrow widths of an ITF symbol: a start pattern of 4, each pair of
// digits 2 × (3 narrow + 2 wide), a stop pattern of 2 narrow + 1 wide
// (ISO/IEC 16390:2007, 5.3), with wide elements of at most 3X.
constexpr int startModules = 4;
constexpr int pairModules = 2 * (3 + 2 * 3);
constexpr int stopModules = 2 + 3;

// How far from the line the rows looked at lie, in narrow widths: the
// farther, the more of a missed part lies beyond the tilt margin, and the
// window slides over its bars and spaces (a wide space may fill it on one
// row).
constexpr int rowOffsets[] = {1, 2, 3, 4, 5, 6};
// The width of light looked for beyond the tilt margin, in narrow widths.
constexpr double quietWidth = 2.0;

// The pixels of a read along its line (u) and across it (v).
struct LineFrame
{
    const ZXing::ImageView &luminance;
    bool vertical;

    int length() const { return vertical ? luminance.height() : luminance.width(); }
    int breadth() const { return vertical ? luminance.width() : luminance.height(); }
    uint8_t at(int u, int v) const { return vertical ? *luminance.data(v, u) : *luminance.data(u, v); }
};

bool hasDarkRun(const LineFrame &frame, int v, int from, int to, int threshold, int runLength)
{
    from = std::max(from, 0);
    to = std::min(to, frame.length() - 1);
    int run = 0;
    for (int u = from; u <= to; ++u) {
        run = frame.at(u, v) < threshold ? run + 1 : 0;
        if (run >= runLength)
            return true;
    }
    return false;
}

} // namespace

bool itfQuietZonesClear(const ZXing::ImageView &luminance, const ZXing::Result &result)
{
    if (!result.isValid() || result.format() != ZXing::BarcodeFormat::ITF)
        return true;
    const ZXing::Position &position = result.position();
    // The ends of the line in the middle of the lines the reader read.
    const double ax = (position.topLeft().x + position.bottomLeft().x) / 2.0;
    const double ay = (position.topLeft().y + position.bottomLeft().y) / 2.0;
    const double bx = (position.topRight().x + position.bottomRight().x) / 2.0;
    const double by = (position.topRight().y + position.bottomRight().y) / 2.0;
    const LineFrame frame{luminance, std::abs(by - ay) > std::abs(bx - ax)};
    const int start = int(std::lround(frame.vertical ? std::min(ay, by) : std::min(ax, bx)));
    const int stop = int(std::lround(frame.vertical ? std::max(ay, by) : std::max(ax, bx)));
    const int line = int(std::lround(frame.vertical ? (ax + bx) / 2 : (ay + by) / 2));
    const int digits = int(result.text().size());
    if (line < 0 || line >= frame.breadth() || start < 0 || stop >= frame.length() || stop <= start || digits < 2)
        return true; // nothing to measure against; the reader's own checks stand

    // A pair of digits makes one pattern; a lone last digit none.
    const int modules = startModules + digits / 2 * pairModules + stopModules;
    const double narrow = double(stop - start) / modules;
    uint8_t darkest = 255, lightest = 0;
    for (int u = start; u <= stop; ++u) {
        darkest = std::min(darkest, frame.at(u, line));
        lightest = std::max(lightest, frame.at(u, line));
    }
    const int threshold = (darkest + lightest + 1) / 2;
    const int runLength = std::max(2, int(narrow));
    const int quiet = std::max(1, int(std::lround(quietWidth * narrow)));
    for (const int offset : rowOffsets) {
        const int k = std::max(2, int(std::lround(offset * narrow)));
        const int margin = k + 1;
        for (const int v : {line - k, line + k}) {
            if (v < 0 || v >= frame.breadth())
                continue;
            if (hasDarkRun(frame, v, start - margin - quiet, start - margin, threshold, runLength)
                || hasDarkRun(frame, v, stop + margin, stop + margin + quiet, threshold, runLength))
                return false;
        }
    }
    return true;
}

ZXing::Result readOne(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
    ZXing::Result result = ReadPasses::readOne(view, options);
    if (!result.isValid() || result.format() != ZXing::BarcodeFormat::ITF)
        return result;
    const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(view);
    if (itfQuietZonesClear(luminance.view, result))
        return result;
    for (ZXing::Result &other : ReadPasses::readAll(view, options)) {
        if (other.isValid() && itfQuietZonesClear(luminance.view, other))
            return std::move(other);
    }
    return {};
}

ZXing::Results readAll(const ZXing::ImageView &view, const ZXing::ReaderOptions &options)
{
    ZXing::Results results = ReadPasses::readAll(view, options);
    const bool anyItf = std::any_of(results.begin(), results.end(), [](const ZXing::Result &result) {
        return result.format() == ZXing::BarcodeFormat::ITF;
    });
    if (!anyItf)
        return results;
    const ReadPasses::Luminance luminance = ReadPasses::denseLuminance(view);
    results.erase(std::remove_if(results.begin(), results.end(),
                                 [&luminance](const ZXing::Result &result) {
                                     return !itfQuietZonesClear(luminance.view, result);
                                 }),
                  results.end());
    return results;
}

} // namespace Zebrik::CheckedRead
