// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "microqrgrid_p.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zebrik {

namespace {

// The edges of the finder pattern from its centre outwards (ISO/IEC
// 18004:2015, 6.3.3): of the 3 × 3 dark square, the light ring and the dark
// ring, each ring one module wide; distances from the centre in modules.
struct FinderEdge
{
    float distance;
    bool darkInside;
};
constexpr std::array<FinderEdge, 3> finderEdges = {{{1.5f, true}, {2.5f, false}, {3.5f, true}}};

// The four sides, as unit steps outwards from the centre and along the side.
// A grid turned clockwise by θ moves the point of a side at t along it
// outwards by sign × t × tan θ.
struct Side
{
    float outX, outY, alongX, alongY, sign;
};
constexpr std::array<Side, 4> sides = {{
    {0, -1, 1, 0, -1}, // top
    {0, 1, 1, 0, 1},   // bottom
    {-1, 0, 0, 1, 1},  // left
    {1, 0, 0, 1, -1},  // right
}};

// Grey levels between the dark centre and the light ring below which no
// edge is placed: zxing-cpp's binarizer sees no edge in less.
constexpr float minimumContrast = 24;

// Edge points along one side of one ring at least, for a line through them.
constexpr int minimumEdgePoints = 3;

// The turn left after the rays' estimate: more is a measure gone wrong.
constexpr float maximumSkew = float(12 * M_PI / 180);

// Rays cast from the finder pattern's centre to estimate its turn: enough
// that a few lost to noise or a neighbouring module leave the estimate.
constexpr int turnRays = 64;

// Pixels per painted module: the pure-symbol detector reads three well, and
// the picture stays small.
constexpr int paintedModule = 3;

// Luminance at (@p x, @p y) in pixel-edge coordinates, from the four
// pixels around it; light beyond the picture.
float sampled(const ZXing::ImageView &view, float x, float y)
{
    const float px = x - 0.5f, py = y - 0.5f;
    const int x0 = int(std::floor(px)), y0 = int(std::floor(py));
    const float fx = px - float(x0), fy = py - float(y0);
    const auto at = [&](int ix, int iy) {
        if (ix < 0 || iy < 0 || ix >= view.width() || iy >= view.height())
            return 255.0f;
        return float(*view.data(ix, iy));
    };
    const float top = at(x0, y0) + fx * (at(x0 + 1, y0) - at(x0, y0));
    const float bottom = at(x0, y0 + 1) + fx * (at(x0 + 1, y0 + 1) - at(x0, y0 + 1));
    return top + fy * (bottom - top);
}

// The points where one side of one ring crosses @p threshold, as
// (t along the side, s outwards from the centre).
struct EdgeLine
{
    double sumT = 0, sumS = 0, sumTT = 0, sumTS = 0;
    int points = 0;

    double meanT() const { return sumT / points; }
    double meanS() const { return sumS / points; }
    double covariance() const { return sumTS - sumT * sumS / points; }
    double variance() const { return sumTT - sumT * sumT / points; }
};

// Unit steps along the axes of a frame turned by an angle, as SampledModules
// turns its grid: x' = x cos − y sin, y' = x sin + y cos.
struct Frame
{
    float cosine = 1, sine = 0;

    float x(float dx, float dy) const { return dx * cosine - dy * sine; }
    float y(float dx, float dy) const { return dx * sine + dy * cosine; }
};

EdgeLine edgeLine(const ZXing::ImageView &view, const FinderCandidate &candidate, const Frame &frame, const Side &side,
                  const FinderEdge &edge, float threshold)
{
    const float module = candidate.moduleSize;
    const auto at = [&](float out, float along) {
        const float dx = side.outX * out + side.alongX * along;
        const float dy = side.outY * out + side.alongY * along;
        return sampled(view, candidate.x + frame.x(dx, dy), candidate.y + frame.y(dx, dy)) - threshold;
    };
    // Along the straight part of the side, clear of the corners; outwards
    // within three quarters of a module of where the edge belongs.
    const float reach = (edge.distance - 0.75f) * module;
    const float from = (edge.distance - 0.75f) * module;
    const float to = (edge.distance + 0.75f) * module;
    const float step = std::max(0.25f, module / 16);
    const float alongStep = std::max(0.5f, module / 8);
    EdgeLine line;
    // Whole-number counters: a float counter summed step by step would
    // drift and gain or lose a sample at the end.
    const int alongSamples = int(std::floor(2 * reach / alongStep));
    const int outSamples = int(std::floor((to - from) / step));
    for (int i = 0; i <= alongSamples; ++i) {
        const float t = -reach + float(i) * alongStep;
        float previous = at(from, t);
        for (int j = 1; j <= outSamples; ++j) {
            const float s = from + float(j) * step;
            const float current = at(s, t);
            if (edge.darkInside ? previous < 0 && current >= 0 : previous >= 0 && current < 0) {
                const double crossing = s - step + step * previous / (previous - current);
                line.sumT += t, line.sumS += crossing;
                line.sumTT += double(t) * t, line.sumTS += t * crossing;
                ++line.points;
                break;
            }
            previous = current;
        }
    }
    return line;
}

// The outer edge of the finder pattern along a ray from its centre: the
// third crossing of @p threshold, dark to light, light to dark, dark to
// light; none where the ray leaves the pattern otherwise.
std::optional<float> outerEdge(const ZXing::ImageView &view, const FinderCandidate &candidate, float dx, float dy,
                               float threshold)
{
    // The outer ring's corner lies 3.5 √2 modules out, and the candidate's
    // module size is at least the pattern's own.
    const float reach = 6 * candidate.moduleSize;
    const float step = std::max(0.25f, candidate.moduleSize / 8);
    const int samples = int(reach / step);
    int crossings = 0;
    float previous = sampled(view, candidate.x, candidate.y) - threshold;
    for (int k = 1; k <= samples; ++k) {
        const float r = float(k) * step;
        const float current = sampled(view, candidate.x + dx * r, candidate.y + dy * r) - threshold;
        if ((previous < 0) != (current < 0) && ++crossings == 3)
            return r - step + step * previous / (previous - current);
        previous = current;
    }
    return std::nullopt;
}

// A finder pattern's turn, between −45° and 45°, and its module size, from
// its outer edge along rays in every direction: the edge of a square lies
// nearest its centre across its sides and farthest at its corners, so the
// distances vary with four times the ray's angle, nearest at the turn.
struct Turn
{
    float radians = 0;
    float moduleSize = 0;
};

std::optional<Turn> finderTurn(const ZXing::ImageView &view, const FinderCandidate &candidate, float threshold)
{
    std::array<float, turnRays> angles{}, distances{};
    int found = 0;
    double re = 0, im = 0;
    for (int i = 0; i < turnRays; ++i) {
        const float angle = float(2 * M_PI * i / turnRays);
        const std::optional<float> edge = outerEdge(view, candidate, std::cos(angle), std::sin(angle), threshold);
        if (!edge)
            continue;
        angles[found] = angle, distances[found] = *edge, ++found;
        re += *edge * std::cos(4 * angle), im -= *edge * std::sin(4 * angle);
    }
    if (found < turnRays / 2)
        return std::nullopt;
    // The distances' fourth harmonic is least at the turn: its phase is
    // −4 × turn plus a half turn.
    const float radians = float(-std::atan2(-im, -re) / 4);
    // Each distance projected onto the nearest side's normal is the outer
    // ring's half-width, 3.5 modules.
    double halfWidths = 0;
    for (int i = 0; i < found; ++i) {
        const float offSide = std::remainder(angles[i] - radians, float(M_PI / 2));
        halfWidths += distances[i] * std::cos(offSide);
    }
    return Turn{radians, float(halfWidths / found / 3.5)};
}

} // namespace

std::optional<FinderGeometry> measuredFinder(const ZXing::ImageView &luminance, const FinderCandidate &candidate)
{
    const float dark = sampled(luminance, candidate.x, candidate.y);
    float light = 0;
    for (const Side &side : sides) {
        light += sampled(luminance, candidate.x + side.outX * 2 * candidate.moduleSize,
                         candidate.y + side.outY * 2 * candidate.moduleSize)
            / 4;
    }
    if (light - dark < minimumContrast)
        return std::nullopt;
    const float threshold = (dark + light) / 2;
    // Along any line through the centre, the rings lie at the same
    // fractions of the pattern: the light ring is found at twice the
    // candidate's module size whatever the turn, but the edges are measured
    // in the frame of the turn estimated first, at its module size.
    const std::optional<Turn> turn = finderTurn(luminance, candidate, threshold);
    if (!turn || !(turn->moduleSize > 0))
        return std::nullopt;
    const FinderCandidate upright{candidate.x, candidate.y, turn->moduleSize};
    const Frame frame{std::cos(turn->radians), std::sin(turn->radians)};

    std::array<std::array<EdgeLine, finderEdges.size()>, sides.size()> lines;
    double covariance = 0, variance = 0;
    for (size_t s = 0; s < sides.size(); ++s) {
        for (size_t e = 0; e < finderEdges.size(); ++e) {
            lines[s][e] = edgeLine(luminance, upright, frame, sides[s], finderEdges[e], threshold);
            if (lines[s][e].points < minimumEdgePoints)
                return std::nullopt;
            covariance += sides[s].sign * lines[s][e].covariance();
            variance += lines[s][e].variance();
        }
    }
    if (variance <= 0)
        return std::nullopt;
    // One slope for all twelve lines, then where each crosses t = 0.
    const double tangent = covariance / variance;
    if (std::abs(tangent) > std::tan(maximumSkew))
        return std::nullopt;
    const auto offset = [&](size_t s, size_t e) {
        const EdgeLine &line = lines[s][e];
        return line.meanS() - sides[s].sign * tangent * line.meanT();
    };
    // Across the finder pattern, through the candidate's centre: dark
    // widths of 3 and 7 modules and a light one of 5, where a blur or a
    // threshold off the middle widens the dark ones as much as it narrows
    // the light one.
    double across = 0, shiftX = 0, shiftY = 0;
    for (size_t e = 0; e < finderEdges.size(); ++e) {
        const double weight = e == 1 ? 2 : 1;
        across += weight * (offset(0, e) + offset(1, e) + offset(2, e) + offset(3, e));
        shiftY += (offset(1, e) - offset(0, e)) / 2 / finderEdges.size();
        shiftX += (offset(3, e) - offset(2, e)) / 2 / finderEdges.size();
    }
    const double cosine = 1 / std::sqrt(1 + tangent * tangent);
    FinderGeometry geometry;
    // Each width twice (across and down): 2 × (3 + 2 × 5 + 7) modules.
    geometry.moduleSize = float(across * cosine / 40);
    geometry.skew = turn->radians + float(std::atan(tangent));
    // The mid-lines of the rings cross at the centre.
    const float inFrameX = float(shiftX - shiftY * tangent);
    const float inFrameY = float(shiftY + shiftX * tangent);
    geometry.x = candidate.x + frame.x(inFrameX, inFrameY);
    geometry.y = candidate.y + frame.y(inFrameX, inFrameY);
    geometry.threshold = threshold;
    if (!(geometry.moduleSize > 0))
        return std::nullopt;
    return geometry;
}

SampledModules::SampledModules(const ZXing::ImageView &luminance, const FinderGeometry &finder, int reach)
    : m_finder(finder)
    , m_reach(reach)
    , m_side((2 * reach + 1) * paintedModule)
    , m_pixels(size_t(m_side) * size_t(m_side))
{
    const float cosine = std::cos(finder.skew) * finder.moduleSize;
    const float sine = std::sin(finder.skew) * finder.moduleSize;
    for (int j = -reach; j <= reach; ++j) {
        for (int i = -reach; i <= reach; ++i) {
            const float x = finder.x + cosine * i - sine * j;
            const float y = finder.y + sine * i + cosine * j;
            const uint8_t grey = sampled(luminance, x, y) < finder.threshold ? 0 : 255;
            uint8_t *first = m_pixels.data() + size_t((j + reach) * paintedModule) * size_t(m_side)
                + size_t((i + reach) * paintedModule);
            for (int row = 0; row < paintedModule; ++row)
                std::fill_n(first + size_t(row) * size_t(m_side), paintedModule, grey);
        }
    }
}

ZXing::ImageView SampledModules::view() const
{
    return {m_pixels.data(), m_side, m_side, ZXingCompat::ImageFormat::Lum};
}

FinderCandidate SampledModules::candidate() const
{
    return {m_side / 2.0f, m_side / 2.0f, float(paintedModule)};
}

ZXing::PointI SampledModules::toPicture(ZXing::PointI point) const
{
    // In modules from the centre of the centre module.
    const float i = (point.x + 0.5f) / paintedModule - m_reach - 0.5f;
    const float j = (point.y + 0.5f) / paintedModule - m_reach - 0.5f;
    const float cosine = std::cos(m_finder.skew) * m_finder.moduleSize;
    const float sine = std::sin(m_finder.skew) * m_finder.moduleSize;
    return {int(std::floor(m_finder.x + cosine * i - sine * j)), int(std::floor(m_finder.y + sine * i + cosine * j))};
}

} // namespace Zebrik
