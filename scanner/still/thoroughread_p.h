// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>
#include <QtGui/QTransform>

#include <zxingcompat.h>

#include <iterator>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

namespace Zebrik {

/// A further read of a still picture in which the plain read found nothing.
enum class ReadStrategy {
    FixedThreshold, ///< the grey picture, black below mid-grey: blur, low contrast around the middle
    Inverted,       ///< the grey picture inverted: light-on-dark symbols
    Smoothed,       ///< a lightly smoothed grey copy: noise
    Doubled,        ///< a grey copy of twice the size: modules of one or two pixels
};

/// The strategies a thorough read tries, in this order; it stops at the
/// first that finds something. Ordered by what each adds on the picture set
/// of bench/compare for what it costs there (bench/compare/strategies.py):
/// the fixed threshold and the inverted picture read the most, the doubled
/// copy costs the most. Not among them: zxing-cpp 1.4's GlobalHistogram
/// binarizer and a contrast-stretched copy, which read nothing there that
/// these do not; a half-size copy, which read one picture of 480 that these
/// do not, for a fourteenth of the average scan (the plain read's own
/// downscaled passes read large symbols).
inline constexpr ReadStrategy readStrategies[] = {ReadStrategy::FixedThreshold, ReadStrategy::Inverted,
                                                  ReadStrategy::Smoothed, ReadStrategy::Doubled};
inline constexpr int readStrategyCount = int(std::size(readStrategies));

/// The largest picture, in pixels, whose doubled copy is read: 2^16, such as
/// 256 × 256. The doubled copy and its read cost three to six plain reads.
/// Modules of one or two pixels make a small symbol, and such symbols are
/// found in small pictures (thumbnails, crops, screenshots) far more than in
/// photos. On the picture set of bench/compare, doubling pictures above 2^16
/// pixels read one picture of 480 that nothing else reads (86 000 pixels),
/// for 4 to 7 % of the average scan (bench/pictureset_bench).
inline constexpr qint64 maximumDoubledPixels = qint64(1) << 16;

/// One symbol of @p formats read from @p image with @p strategy alone, no
/// plain read before it; its bounding rectangle in @p image's coordinates.
/// The empty result where the strategy finds nothing or does not apply
/// (a picture too small to halve or too large to double).
ScanResult scanWithStrategy(const QImage &image, Format::BarcodeFormats formats, ReadStrategy strategy);

/// What a further read found: the reader's result in the pixels of the copy
/// it read, the map from those pixels to the picture's, and the copy's size.
struct FurtherRead
{
    ZXing::Result result;
    QTransform toPicture;
    QSize readSize;
};

/// Each of readStrategies on @p grey (8-bit grey, as readerLuminance() gives)
/// with @p options until one finds a symbol; no plain read before them. An
/// invalid result where none does. The video scanner's thorough mode reads
/// its frames' luminance this way, in place.
FurtherRead readFurther(const QImage &grey, const ZXing::ReaderOptions &options);

/// The plain read, then each of readStrategies until one finds a symbol.
ScanResult scanThoroughly(const QImage &image, Format::BarcodeFormats formats);

/// Every symbol of the plain read, or where it finds none, of the first of
/// readStrategies that finds any; each symbol once, in the reader's order.
QList<ScanResult> scanAllThoroughly(const QImage &image, Format::BarcodeFormats formats);

} // namespace Zebrik
