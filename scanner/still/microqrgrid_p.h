// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "microqrfinder_p.h"

#include <zxingcompat.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Zebrik {

/// A finder pattern measured from its edges, to a fraction of a pixel.
struct FinderGeometry
{
    float x = 0; ///< centre, in pixel-edge coordinates
    float y = 0;
    float moduleSize = 0; ///< in pixels
    /// How far the module grid is turned off the picture's axes, in radians,
    /// between −π/4 and π/4: positive turns clockwise as the picture shows
    /// it. The grid is the same after a quarter turn.
    float skew = 0;
    float threshold = 0; ///< grey level halfway between dark and light modules
};

/**
 * The finder pattern at @p candidate in @p luminance (dense 8-bit
 * luminance) measured from the edges of its three rings (ISO/IEC
 * 18004:2015, 6.3.3) along each of its four sides: lines fitted to where
 * the grey level crosses halfway between dark and light give the turn of
 * the grid, the centre and the module size. None where the edges are too
 * faint or too few. The turn is first estimated from the outer edge along
 * rays in every direction, and the edges measured in its frame.
 */
std::optional<FinderGeometry> measuredFinder(const ZXing::ImageView &luminance, const FinderCandidate &candidate);

/**
 * The modules around a measured finder pattern, each read at its centre
 * along the measured grid and painted as a square of a few pixels, dark or
 * light: a picture of the symbol upright to a quarter turn, as the
 * pure-symbol detector wants it, however the grid is skewed or blurred.
 */
class SampledModules
{
public:
    /// The modules within @p reach modules of the centre module of
    /// @p finder; modules beyond the picture are light, as a quiet zone is.
    SampledModules(const ZXing::ImageView &luminance, const FinderGeometry &finder, int reach);

    /// The painted modules, dense 8-bit luminance.
    ZXing::ImageView view() const;
    /// The finder pattern in the painted modules: at their centre.
    FinderCandidate candidate() const;
    /// A point of the painted modules in the picture's coordinates.
    ZXing::PointI toPicture(ZXing::PointI point) const;

private:
    FinderGeometry m_finder;
    int m_reach = 0;
    int m_side = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace Zebrik
