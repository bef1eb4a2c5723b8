#pragma once

#include <Zebrik/format.h>

#include <zxingcompat.h>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

namespace Zebrik {

/// The reader's raw result for @p image, the pixels handed over in place
/// wherever the reader understands their layout. A default (invalid) result
/// for a null or Format_Alpha8 image, without a read.
ZEBRIKSCANNER_EXPORT_TEST_ONLY ZXing::Result readBarcode(const QImage &image, Format::BarcodeFormats formats);

} // namespace Zebrik
