// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "imagescanner_p.h"

#include "format_p.h"
#include "premultiplied_p.h"
#include "scanresult_p.h"

#include <Zebrik/imagescanner.h>

#include <QtCore/QSysInfo>
#include <QtGui/QImage>

namespace Zebrik {

namespace {

// QImage keeps its 32-bit formats as native-endian 0xAARRGGBB words, so the
// bytes of one pixel lie blue, green, red, alpha on little-endian machines.
constexpr ZXing::ImageFormat native32BitLayout = QSysInfo::ByteOrder == QSysInfo::LittleEndian
    ? ZXingCompat::ImageFormat::BGRA
    : ZXingCompat::ImageFormat::ARGB;

ZXing::ImageView viewOf(const QImage &image, ZXing::ImageFormat layout, int offset = 0, int pixelStride = 0)
{
    return ZXing::ImageView(image.constBits() + offset, image.width(), image.height(), layout,
                            int(image.bytesPerLine()), pixelStride);
}

ZXing::Result read(const ZXing::ImageView &view, Format::BarcodeFormats formats)
{
    ZXing::ReaderOptions options;
    options.setFormats(Format::readerFormats(formats));
    return ZXingCompat::readBarcode(view, options);
}

} // namespace

ZXing::Result readBarcode(const QImage &image, Format::BarcodeFormats formats)
{
    if (exceedsReadLimit(image.width(), image.height()))
        return {};
    switch (image.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_Alpha8: // no colour, nothing to read
    case QImage::NImageFormats:
        return {};
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return read(viewOf(image, native32BitLayout), formats);
    case QImage::Format_RGB888:
        return read(viewOf(image, ZXingCompat::ImageFormat::RGB), formats);
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return read(viewOf(image, ZXingCompat::ImageFormat::RGBA), formats);
    case QImage::Format_Grayscale8:
        return read(viewOf(image, ZXingCompat::ImageFormat::Lum), formats);
    case QImage::Format_Grayscale16: {
        // The more significant byte of each native-endian 16-bit sample.
        const int highByte = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 0;
        return read(viewOf(image, ZXingCompat::ImageFormat::Lum, highByte, 2), formats);
    }
    case QImage::Format_BGR888:
        return read(viewOf(image, ZXingCompat::ImageFormat::BGR), formats);
    case QImage::Format_ARGB8565_Premultiplied:
    case QImage::Format_ARGB6666_Premultiplied:
    case QImage::Format_ARGB8555_Premultiplied:
    case QImage::Format_ARGB4444_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4_Premultiplied: {
        // Never through Qt's conversion, which misreads (and may crash on)
        // colour above alpha; the formats read in place above show over
        // black too, as the reader ignores their alpha.
        const QImage opaque = shownOverBlack(image);
        return opaque.isNull() ? ZXing::Result() : read(viewOf(opaque, ZXingCompat::ImageFormat::RGB), formats);
    }
    default: {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        return read(viewOf(grey, ZXingCompat::ImageFormat::Lum), formats);
    }
    }
}

ScanResult ImageScanner::scan(const QImage &image, Format::BarcodeFormats formats)
{
    return ScanResultPrivate::fromZXingResult(readBarcode(image, formats), QTransform(), image.size());
}

} // namespace Zebrik
