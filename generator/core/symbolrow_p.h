// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QtGlobal>

#include <limits>

namespace Zebrik {

/// The widest one-pixel-high QImage::Format_ARGB32 image Qt allocates: the bit
/// count of a scan line, rounded up to whole 32-bit words, must fit an int.
inline constexpr qsizetype MaximumSymbolRowWidth = (std::numeric_limits<int>::max() - 31) / 32;

/**
 * Whether a linear symbol of @p characters characters, each at least
 * @p minimumModules modules wide, may fit one QImage row at one pixel per
 * module. False rules the payload out before any encoding: megabytes that
 * cannot become a symbol are refused in microseconds, not after seconds of
 * encoding.
 */
constexpr bool mayFitSymbolRow(qsizetype characters, int minimumModules)
{
    return characters <= MaximumSymbolRowWidth / minimumModules;
}

} // namespace Zebrik
