// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Include guard, not #pragma once: the build stages a copy of this header,
// and moc's output includes the original next to the copy.
#ifndef ZEBRIK_FORMAT_H
#define ZEBRIK_FORMAT_H

#include <Zebrik/zebrikscanner_export.h>

#include <QtCore/QFlags>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

namespace Zebrik {

/// The symbologies the scanner names. Each value is one bit, equal to the
/// ZXing reader's bit for the same symbology.
namespace Format {
Q_NAMESPACE_EXPORT(ZEBRIKSCANNER_EXPORT)

/// One symbology; BarcodeFormats combines them as flags.
enum BarcodeFormat {
    NoFormat = 0x0000, ///< none found; as a request: every format the reader knows
    Aztec = 0x0001,
    Codabar = 0x0002,
    Code39 = 0x0004,
    Code93 = 0x0008,
    Code128 = 0x0010,
    DataBar = 0x0020,
    DataBarExpanded = 0x0040,
    DataMatrix = 0x0080,
    EAN8 = 0x0100,
    EAN13 = 0x0200,
    ITF = 0x0400,
    MaxiCode = 0x0800,
    PDF417 = 0x1000,
    QRCode = 0x2000,
    UPCA = 0x4000,
    UPCE = 0x8000,
};
Q_ENUM_NS(BarcodeFormat)

/// A set of symbologies: Format::QRCode | Format::EAN13.
Q_DECLARE_FLAGS(BarcodeFormats, BarcodeFormat)
Q_FLAG_NS(BarcodeFormats)

} // namespace Format

} // namespace Zebrik

Q_DECLARE_OPERATORS_FOR_FLAGS(Zebrik::Format::BarcodeFormats)

#endif // ZEBRIK_FORMAT_H
