// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QtGlobal>

#include <cmath>
#include <cstdint>
#include <limits>

/// A requested image width or height from two fuzz bytes: NaN, infinity,
/// negative, or anything from 0 up to 2048 pixels, so that one input stays
/// cheap while every kind of request that a caller can make is tried.
inline qreal requestedExtent(uint16_t raw)
{
    switch (raw % 16) {
    case 0:
        return std::numeric_limits<qreal>::quiet_NaN();
    case 1:
        return std::numeric_limits<qreal>::infinity();
    case 2:
        return -qreal(raw);
    default:
        return std::fmod(qreal(raw) / 7.0, 2048.0);
    }
}
