// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "microqrfinder_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Zebrik {

namespace {

// The finder pattern across its centre: dark, light, dark, light, dark
// modules of widths 1, 1, 3, 1, 1 (ISO/IEC 18004:2015, 6.3.3).
constexpr std::array<int, 5> finderWidths = {1, 1, 3, 1, 1};
constexpr int finderModules = 7;

// The least difference between the light and the dark runs of a finder
// pattern, in grey levels; zxing-cpp's binarizer sees no edge in a block of
// less range than 24.
constexpr int minimumContrast = 24;

// Rows looked at: a centre three modules high spans 3 × module size rows and
// so always one of every sixth for modules of two pixels and more (a finder
// pattern of one-pixel modules is seen on every other of its three rows).
// The coarser scales look at every third row of their own.
constexpr int fullSizeRowStep = 6;
constexpr int rowStep = 3;

// Half the window of the moving average a pixel is compared with.
constexpr int halfWindow = 24;

// A turned finder pattern: modules of two pixels at least along a row
// (finer ones blur into their neighbours when turned, and noise shows
// rings of one pixel everywhere), and module sizes along the two diagonals
// within a quarter of each other, and of where the row's puts them.
constexpr float minimumTurnedModule = 2;
constexpr float diagonalAgreement = 1.25f;

bool fitsFinderRatio(const std::array<int, 5> &runs, float &moduleSize)
{
    int total = 0;
    for (int run : runs)
        total += run;
    if (total < finderModules)
        return false;
    moduleSize = float(total) / finderModules;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (std::abs(float(runs[i]) - finderWidths[i] * moduleSize) > 0.5f * moduleSize * float(finderWidths[i]) + 0.5f)
            return false;
    }
    return true;
}

// The runs of dark (below @p threshold) and light pixels along the column
// through (@p x, @p y), from the dark centre outwards; true with the centre's
// middle row in @p centreY when they show a finder pattern of a module size
// near @p moduleSize.
bool crossCheckColumn(const ZXing::ImageView &view, int x, int y, int threshold, float moduleSize, float &centreY)
{
    const auto dark = [&](int row) {
        return *view.data(x, row) < threshold;
    };
    if (!dark(y))
        return false;
    const int maxRun = int(std::ceil(4 * moduleSize)) + 2;
    int top = y;
    while (top > 0 && dark(top - 1) && y - top < maxRun)
        --top;
    int bottom = y;
    while (bottom + 1 < view.height() && dark(bottom + 1) && bottom - y < maxRun)
        ++bottom;
    // A glance before following the column: light two modules above and
    // below the middle of the centre, dark three.
    const float middle = (top + bottom + 1) / 2.0f;
    const auto darkAt = [&](float modules) {
        const int row = int(std::floor(middle + modules * moduleSize));
        return row >= 0 && row < view.height() && dark(row);
    };
    if (darkAt(-2) || darkAt(2) || !darkAt(-3) || !darkAt(3))
        return false;
    // Outwards from the centre: light, then dark, on each side.
    const auto runFrom = [&](int start, int step, bool wantDark) {
        int length = 0;
        for (int row = start; row >= 0 && row < view.height() && dark(row) == wantDark && length <= maxRun; row += step)
            ++length;
        return length;
    };
    const int lightAbove = runFrom(top - 1, -1, false);
    const int darkAbove = runFrom(top - 1 - lightAbove, -1, true);
    const int lightBelow = runFrom(bottom + 1, 1, false);
    const int darkBelow = runFrom(bottom + 1 + lightBelow, 1, true);
    float verticalModule = 0;
    if (!fitsFinderRatio({darkAbove, lightAbove, bottom - top + 1, lightBelow, darkBelow}, verticalModule))
        return false;
    if (verticalModule < moduleSize / 1.5f || verticalModule > moduleSize * 1.5f)
        return false;
    centreY = (top + bottom) / 2.0f;
    return true;
}

// Whether the modules around (@p x, @p y) show a finder pattern with its
// light ring: the 7 × 7 pattern (dark ring, light ring, dark 3 × 3 centre)
// and the one-module ring around it, which is light in every Micro QR Code
// (the separator on the symbol's side, the quiet zone on the others). Module
// centres outside the picture count as light; a few misread modules pass.
bool showsFinderTemplate(const ZXing::ImageView &view, float x, float y, float moduleSize, int threshold)
{
    constexpr int allowedMisreads = 4;
    int misreads = 0;
    for (int j = -4; j <= 4; ++j) {
        for (int i = -4; i <= 4; ++i) {
            const int ring = std::max(std::abs(i), std::abs(j));
            const bool wantDark = ring <= 1 || ring == 3;
            const int px = int(std::floor(x + i * moduleSize));
            const int py = int(std::floor(y + j * moduleSize));
            const bool inside = px >= 0 && py >= 0 && px < view.width() && py < view.height();
            const bool dark = inside && *view.data(px, py) < threshold;
            if (dark != wantDark && ++misreads > allowedMisreads)
                return false;
        }
    }
    return true;
}

// The runs along the line through (@p x, @p y) in steps of (@p dx, @p dy)
// pixels: the dark run through the point, then light and dark outwards on
// each side. True where they fit the finder pattern's 1:1:3:1:1, with the
// module size in steps and the dark run's middle in steps from the point.
bool fitsAlongLine(const ZXing::ImageView &view, int x, int y, int dx, int dy, int threshold, int maxRun,
                   float &moduleSize, float &middle)
{
    const auto dark = [&](int k) {
        const int px = x + k * dx, py = y + k * dy;
        return px >= 0 && py >= 0 && px < view.width() && py < view.height() && *view.data(px, py) < threshold;
    };
    if (!dark(0))
        return false;
    int first = 0;
    while (dark(first - 1) && -first < maxRun)
        --first;
    int last = 0;
    while (dark(last + 1) && last < maxRun)
        ++last;
    const auto runFrom = [&](int start, int step, bool wantDark) {
        int length = 0;
        for (int k = start; dark(k) == wantDark && length <= maxRun; k += step) {
            ++length;
            const int px = x + k * dx, py = y + k * dy;
            if (px < 0 || py < 0 || px >= view.width() || py >= view.height())
                break; // light beyond the picture: a quiet zone, not a run
        }
        return length;
    };
    const int lightBefore = runFrom(first - 1, -1, false);
    const int darkBefore = runFrom(first - 1 - lightBefore, -1, true);
    const int lightAfter = runFrom(last + 1, 1, false);
    const int darkAfter = runFrom(last + 1 + lightAfter, 1, true);
    middle = (first + last) / 2.0f;
    if (!fitsFinderRatio({darkBefore, lightBefore, last - first + 1, lightAfter, darkAfter}, moduleSize))
        return false;
    // Light beyond on both sides for half a module: the separator and the
    // quiet zone that ring every Micro QR Code's finder pattern.
    const int quiet = std::max(1, int(moduleSize / 2));
    const int before = first - 1 - lightBefore - darkBefore;
    const int after = last + 1 + lightAfter + darkAfter;
    for (int k = 0; k < quiet; ++k) {
        if (dark(before - k) || dark(after + k))
            return false;
    }
    return true;
}

// Whether a finder pattern turned off the picture's axes lies about
// (@p x, @p y), where a row and a column found its runs but the upright
// template does not fit: its dark centre found again through the middle
// of its runs along the row and then the column, the runs fit the pattern
// along both diagonals through it too, as they do along every line through
// the centre of concentric squares. The centre found in @p centre.
bool showsTurnedFinder(const ZXing::ImageView &view, float x, float y, float moduleSize, int threshold,
                       FinderCandidate &centre)
{
    if (moduleSize < minimumTurnedModule)
        return false;
    // A diagonal step is √2 pixels, and a line through the corners of the
    // turned rings sees them up to √2 times as wide as one across them.
    const int maxRun = int(std::ceil(6 * moduleSize)) + 2;
    float module = 0, middle = 0;
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    if (!fitsAlongLine(view, cx, cy, 1, 0, threshold, maxRun, module, middle))
        return false;
    cx += int(std::lround(middle));
    if (!fitsAlongLine(view, cx, cy, 0, 1, threshold, maxRun, module, middle))
        return false;
    cy += int(std::lround(middle));
    float across = 0, diagonal = 0, otherDiagonal = 0;
    if (!fitsAlongLine(view, cx, cy, 1, 0, threshold, maxRun, across, middle) || across < minimumTurnedModule
        || !fitsAlongLine(view, cx, cy, 1, 1, threshold, maxRun, diagonal, middle)
        || !fitsAlongLine(view, cx, cy, 1, -1, threshold, maxRun, otherDiagonal, middle))
        return false;
    // Both diagonals make the same angle with the rings' sides, and each
    // sees a module between 1 and √2 times its size, as the row does.
    if (std::max(diagonal, otherDiagonal) > diagonalAgreement * std::min(diagonal, otherDiagonal))
        return false;
    const float diagonalInPixels = (diagonal + otherDiagonal) / 2 * float(M_SQRT2);
    if (diagonalInPixels < across / float(M_SQRT2) / diagonalAgreement
        || diagonalInPixels > across * float(M_SQRT2) * diagonalAgreement)
        return false;
    centre = {cx + 0.5f, cy + 0.5f, across};
    return true;
}

// Adds the finder patterns of @p view, the picture subsampled by
// @p scale, to @p candidates (in the picture's coordinates).
void addCandidates(const ZXing::ImageView &view, int scale, std::vector<FinderCandidate> &candidates, int maxCandidates)
{
    const int width = view.width();
    const int height = view.height();
    if (width < finderModules || height < finderModules)
        return;

    std::vector<uint8_t> copy(view.pixStride() == 1 ? 0 : static_cast<size_t>(width));
    std::vector<int> prefix(static_cast<size_t>(width) + 1);
    std::vector<uint8_t> dark(static_cast<size_t>(width));
    std::vector<int> runStart(static_cast<size_t>(width) + 1);
    const int step = scale == 1 ? fullSizeRowStep : rowStep;
    for (int y = 1; y < height; y += step) {
        const uint8_t *row = view.data(0, y);
        if (!copy.empty()) {
            for (int x = 0; x < width; ++x)
                copy[size_t(x)] = *view.data(x, y);
            row = copy.data();
        }
        for (int x = 0; x < width; ++x)
            prefix[size_t(x) + 1] = prefix[size_t(x)] + row[x];
        // Pixels darker than the mean of their window; the window is cut
        // short at the ends of the row.
        const int window = 2 * halfWindow + 1;
        for (int x = 0; x < width; ++x) {
            if (x >= halfWindow && x + halfWindow < width) {
                dark[size_t(x)] = row[x] * window < prefix[size_t(x + halfWindow + 1)] - prefix[size_t(x - halfWindow)];
            } else {
                const int from = std::max(0, x - halfWindow);
                const int to = std::min(width, x + halfWindow + 1);
                dark[size_t(x)] = row[x] * (to - from) < prefix[size_t(to)] - prefix[size_t(from)];
            }
        }
        // Runs of dark and light pixels, alternating from the first.
        // Without a branch per pixel: noise changes colour every few pixels.
        // runStart[current + 1] is scratch until the next run begins there.
        size_t current = 0;
        runStart[0] = 0;
        for (int x = 1; x < width; ++x) {
            runStart[current + 1] = x;
            current += dark[size_t(x)] != dark[size_t(x - 1)];
        }
        const size_t runs = current + 1;
        runStart[runs] = width;
        for (size_t i = dark[0] ? 0 : 1; i + 5 <= runs; i += 2) {
            std::array<int, 5> widths;
            for (size_t k = 0; k < 5; ++k)
                widths[k] = runStart[i + k + 1] - runStart[i + k];
            // The centre is the widest run of a finder pattern.
            if (widths[2] < widths[0] || widths[2] < widths[1] || widths[2] < widths[3] || widths[2] < widths[4])
                continue;
            float moduleSize = 0;
            if (!fitsFinderRatio(widths, moduleSize))
                continue;
            // Contrast: the darkest of the centre against the lightest of
            // the light rings.
            const int centreFrom = runStart[i + 2];
            const int centreTo = runStart[i + 3];
            const auto at = [&](int x) {
                return row + x;
            };
            const int darkest = *std::min_element(at(centreFrom), at(centreTo));
            const int lightest = std::max(*std::max_element(at(runStart[i + 1]), at(runStart[i + 2])),
                                          *std::max_element(at(runStart[i + 3]), at(runStart[i + 4])));
            if (lightest - darkest < minimumContrast)
                continue;
            const int threshold = (lightest + darkest + 1) / 2;
            const int centreX = (centreFrom + centreTo - 1) / 2;
            float centreY = 0;
            if (!crossCheckColumn(view, centreX, y, threshold, moduleSize, centreY))
                continue;
            FinderCandidate inView{(centreFrom + centreTo) / 2.0f, centreY + 0.5f, moduleSize};
            if (!showsFinderTemplate(view, inView.x, inView.y, moduleSize, threshold)
                && !showsTurnedFinder(view, inView.x, inView.y, moduleSize, threshold, inView))
                continue;
            const FinderCandidate found{inView.x * scale, inView.y * scale, inView.moduleSize * scale};
            const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const FinderCandidate &c) {
                const float near = 2 * std::max(c.moduleSize, found.moduleSize);
                return std::abs(c.x - found.x) < near && std::abs(c.y - found.y) < near;
            });
            if (known)
                continue;
            candidates.push_back(found);
            if (int(candidates.size()) >= maxCandidates)
                return;
        }
    }
}

// Pixels looked at by mayShowSymbolAlone(), about.
constexpr double aloneTestPixels = 65536;

} // namespace

bool mayShowSymbolAlone(const ZXing::ImageView &view)
{
    const int width = view.width();
    const int height = view.height();
    const int step = std::max(1, int(std::sqrt(double(width) * double(height) / aloneTestPixels)));
    // One pass over the grid: the darkest pixel of each of its rows and
    // columns. A row or column holds a pixel darker than any threshold
    // exactly where its darkest one is.
    std::vector<uint8_t> rowDarkest(size_t((height + step - 1) / step), 255);
    std::vector<uint8_t> columnDarkest(size_t((width + step - 1) / step), 255);
    int lightest = 0;
    for (int y = 0, row = 0; y < height; y += step, ++row) {
        uint8_t darkestInRow = 255;
        for (int x = 0, column = 0; x < width; x += step, ++column) {
            const uint8_t grey = *view.data(x, y);
            darkestInRow = std::min(darkestInRow, grey);
            columnDarkest[size_t(column)] = std::min(columnDarkest[size_t(column)], grey);
            lightest = std::max(lightest, int(grey));
        }
        rowDarkest[size_t(row)] = darkestInRow;
    }
    const int darkest = *std::min_element(rowDarkest.begin(), rowDarkest.end());
    if (lightest - darkest < minimumContrast)
        return false;
    const int threshold = (darkest + lightest + 1) / 2;
    const auto isDark = [threshold](uint8_t grey) {
        return grey < threshold;
    };
    // The box of the dark pixels, in grid steps; there is one at least.
    const auto top = std::find_if(rowDarkest.begin(), rowDarkest.end(), isDark) - rowDarkest.begin();
    const auto bottom = std::find_if(rowDarkest.rbegin(), rowDarkest.rend(), isDark).base() - rowDarkest.begin() - 1;
    const auto left = std::find_if(columnDarkest.begin(), columnDarkest.end(), isDark) - columnDarkest.begin();
    const auto right =
        std::find_if(columnDarkest.rbegin(), columnDarkest.rend(), isDark).base() - columnDarkest.begin() - 1;
    // The grid sees each side to within a step; the reader's own threshold
    // differs from this one: a generous margin keeps every square it reads.
    const int boxWidth = int(right - left) * step + step;
    const int boxHeight = int(bottom - top) * step + step;
    return std::abs(boxWidth - boxHeight) <= 2 * step + std::max(boxWidth, boxHeight) / 4;
}

std::vector<FinderCandidate> microQrFinderCandidates(const ZXing::ImageView &view, int maxCandidates)
{
    std::vector<FinderCandidate> candidates;
    // Every pixel, then every fourth and every sixteenth of each row and
    // column: a moving average as wide as the window sees modules of up to
    // about a third of it at each scale.
    for (int scale = 1; scale <= 16 && int(candidates.size()) < maxCandidates; scale *= 4)
        addCandidates(scale == 1 ? view : view.subsampled(scale), scale, candidates, maxCandidates);
    return candidates;
}

} // namespace Zebrik
