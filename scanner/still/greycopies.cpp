// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "greycopies_p.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Zebrik::GreyCopies {

namespace {

bool isGrey(const QImage &image)
{
    return !image.isNull() && image.format() == QImage::Format_Grayscale8;
}

} // namespace

QImage doubled(const QImage &grey)
{
    if (!isGrey(grey) || grey.width() > (1 << 29) || grey.height() > (1 << 29))
        return {};
    const int width = grey.width();
    QImage twice(width * 2, grey.height() * 2, QImage::Format_Grayscale8);
    if (twice.isNull())
        return {};
    // Each source pixel becomes two, a quarter of the way towards either
    // neighbour: (3a + b) / 4, first along the rows (kept at four times the
    // value), then down the columns.
    const auto widen = [width](const uchar *in, int *out) {
        for (qsizetype x = 0; x < width; ++x) {
            const int left = in[std::max<qsizetype>(x - 1, 0)];
            const int right = in[std::min<qsizetype>(x + 1, width - 1)];
            out[2 * x] = 3 * in[x] + left;
            out[2 * x + 1] = 3 * in[x] + right;
        }
    };
    // Three widened rows, rolled down the picture: each row is widened once.
    const int height = grey.height();
    std::vector<int> above(size_t(width) * 2), here(size_t(width) * 2), below(size_t(width) * 2);
    widen(grey.constScanLine(0), here.data());
    above = here;
    for (int y = 0; y < height; ++y) {
        widen(grey.constScanLine(std::min(y + 1, height - 1)), below.data());
        uchar *upper = twice.scanLine(2 * y);
        uchar *lower = twice.scanLine(2 * y + 1);
        for (int x = 0; x < 2 * width; ++x) {
            upper[x] = uchar((3 * here[x] + above[x] + 8) / 16);
            lower[x] = uchar((3 * here[x] + below[x] + 8) / 16);
        }
        std::swap(above, here);
        std::swap(here, below);
    }
    return twice;
}

QImage smoothed(const QImage &grey)
{
    if (!isGrey(grey))
        return {};
    const int width = grey.width();
    QImage smooth(grey.size(), QImage::Format_Grayscale8);
    if (smooth.isNull())
        return {};
    // Separable: 1 2 1 along each row (sums up to 4 × 255), then down the
    // columns of three such rows.
    const auto across = [width](const uchar *in, int *out) {
        for (int x = 0; x < width; ++x)
            out[x] = in[std::max(x - 1, 0)] + 2 * in[x] + in[std::min(x + 1, width - 1)];
    };
    // Three such rows, rolled down the picture as in doubled().
    const int height = grey.height();
    std::vector<int> above(static_cast<size_t>(width)), here(static_cast<size_t>(width)),
        below(static_cast<size_t>(width));
    across(grey.constScanLine(0), here.data());
    above = here;
    for (int y = 0; y < height; ++y) {
        across(grey.constScanLine(std::min(y + 1, height - 1)), below.data());
        uchar *out = smooth.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = uchar((above[x] + 2 * here[x] + below[x] + 8) / 16);
        std::swap(above, here);
        std::swap(here, below);
    }
    return smooth;
}

} // namespace Zebrik::GreyCopies
