// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

namespace ZebrikTest {

/// What the ZBar command-line reader found in an image.
struct ZbarReading
{
    bool ran = false;  ///< false when zbarimg is not installed or did not run
    QString symbology; ///< ZBar's name, such as "EAN-13" or "QR-Code"
    QString text;      ///< the decoded text of the first symbol
};

/**
 * Saves @p image as PNG in a temporary folder and reads it with `zbarimg`,
 * as it is: no margin is added, so the image's own quiet zone must do.
 */
ZbarReading readWithZbar(const QImage &image);

} // namespace ZebrikTest
