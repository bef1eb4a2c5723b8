// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>

#include <QtCore/QtGlobal>

#include <zxingcompat.h>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

namespace Zebrik {

/// The largest picture handed to the reader, in pixels: 2^28, for example
/// 16384 × 16384. zxing-cpp needs about nine bytes per pixel beside the
/// picture and several seconds per hundred megapixels, so a larger picture
/// (of no camera made today) gives the empty result at once; scale it down
/// to read it.
inline constexpr qint64 maximumReadPixels = qint64(1) << 28;

/// Whether a picture of @p width × @p height pixels is larger than the
/// reader is given.
constexpr bool exceedsReadLimit(int width, int height)
{
    return qint64(width) * qint64(height) > maximumReadPixels;
}

/// The reader's raw result for @p image, the pixels handed over in place
/// wherever the reader understands their layout. A default (invalid) result
/// for a null or Format_Alpha8 image, and for one of more than
/// maximumReadPixels, without a read.
ZXing::Result readBarcode(const QImage &image, Format::BarcodeFormats formats);

/// Whether a read that finds nothing looks once more, with the picture's
/// luminance inverted, for light-on-dark symbols.
enum class Inversion { Skip, Read };

/// readBarcode(), then, when nothing is found and @p inversion says so, a
/// read of the picture's inverted luminance.
ZXing::Result readBarcode(const QImage &image, Format::BarcodeFormats formats, Inversion inversion);

/// Every symbol the reader finds in @p image, each once, in the reader's
/// order (the inverted picture's when @p inversion says so and the picture
/// shows none); empty where readBarcode() reads nothing, without a read.
ZXing::Results readBarcodes(const QImage &image, Format::BarcodeFormats formats, Inversion inversion);

/// The reader's result for @p image read with @p options as they are (a
/// binarizer of choice), the pixels handed over as readBarcode() does.
ZXing::Result readBarcodeWith(const QImage &image, const ZXing::ReaderOptions &options);

/// Every symbol the reader finds in @p image with @p options, each once.
ZXing::Results readBarcodesWith(const QImage &image, const ZXing::ReaderOptions &options);

/// What the reader sees of @p image as 8-bit grey: translucent pictures
/// composited over white, premultiplied ones shown over black, as
/// readBarcode() hands them over. Null where readBarcode() reads nothing.
QImage readerLuminance(const QImage &image);

} // namespace Zebrik
