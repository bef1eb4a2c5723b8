// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Include guard, not #pragma once: the build stages a copy of this header,
// and moc's output includes the original next to the copy.
#ifndef ZEBRIK_IMAGESCANNER_H
#define ZEBRIK_IMAGESCANNER_H

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>
#include <Zebrik/zebrikscanner_export.h>

#include <QtCore/QList>
#include <QtGui/QImage>

namespace Zebrik::ImageScanner {

/// Finds and decodes one barcode in @p image, synchronously.
///
/// @p formats restricts the symbologies looked for; the empty set (the
/// default) looks for every symbology the reader knows, Micro QR Code
/// included. With zxing-cpp 1.4 it is read without the reader's general
/// Micro QR Code detector, which can abort the process: turned by any
/// angle, anywhere in the picture, with modules of three pixels or more
/// where the turn is not a quarter turn.
///
/// Common pixel layouts (32-bit RGB, RGB888/BGR888, RGBA8888, 8- and 16-bit
/// grey) are read where they lie; other formats are read through one 8-bit
/// grey copy. Premultiplied formats are read as they show over black, alpha
/// ignored, even where a colour channel exceeds its alpha.
///
/// Pictures with translucent pixels are read as they show over white, so a
/// symbol on a transparent background reads. When nothing is found, further
/// reads follow, in this order, until one finds a symbol: the grey picture
/// split at mid-grey instead of by the local contrast (very low contrast,
/// blur), its luminance inverted (light-on-dark symbols: dark-mode screens,
/// laser-etched metal), a lightly smoothed copy (noise) and, for pictures
/// of at most 2^16 pixels (256 × 256, say), a double-size copy (modules of
/// one or two pixels). On a picture without a symbol they cost about twice
/// the first read together, 1920 × 1080 and 256 × 256 alike; a picture
/// with a symbol that the first read finds costs nothing more.
///
/// Returns the first symbol found, with its bounding rectangle in the
/// image's pixel coordinates, or the empty ScanResult when nothing is found,
/// the image is null, it is Format_Alpha8 (no colour to read), or it has
/// more than 2^28 pixels (for example 16384 × 16384; larger pictures would
/// take the reader tens of seconds and gigabytes: scale them down). Keeps no
/// state: safe to call from any thread, concurrently on different images.
ZEBRIKSCANNER_EXPORT ScanResult scan(const QImage &image, Format::BarcodeFormats formats = {});

/// Finds and decodes every barcode in @p image, synchronously.
///
/// Reads @p image as scan() does and returns each symbol found once, in
/// reading order: top to bottom, and left to right among symbols whose tops
/// lie above the middle of the first symbol of their line. With zxing-cpp
/// 1.4, at most one GS1 DataBar symbol is reported (its scan for several
/// aborts the process). Returns the empty list when nothing is found or the image cannot
/// be read (see scan()). Safe to call from any thread.
ZEBRIKSCANNER_EXPORT QList<ScanResult> scanAll(const QImage &image, Format::BarcodeFormats formats = {});

} // namespace Zebrik::ImageScanner

#endif // ZEBRIK_IMAGESCANNER_H
