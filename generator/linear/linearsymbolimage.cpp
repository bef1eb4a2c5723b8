// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "linearsymbolimage_p.h"

#include <limits>

namespace Zebrik {

QImage blankLinearSymbol(qsizetype moduleCount, QRgb light)
{
    // Counts that do not fit an int would wrap to a narrower image than the
    // encoder then paints.
    if (moduleCount > std::numeric_limits<int>::max() - 2 * LinearQuietZone)
        return QImage();
    QImage image(int(moduleCount) + 2 * LinearQuietZone, 1, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(light);
    return image;
}

} // namespace Zebrik
