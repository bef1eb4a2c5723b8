// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "framereader_p.h"

#include <still/imagescanner_p.h>
#include <still/readpasses_p.h>

#include <QtCore/QtEndian>

#include <algorithm>
#include <vector>

namespace Zebrik {

namespace {

namespace Layout = ZXingCompat::ImageFormat;

enum class Access {
    None,          // nothing to read
    InPlace,       // a view over the first plane
    Image,         // through QVideoFrame::toImage()
    TenBitSamples, // 16-bit words holding 10-bit values: through an 8-bit copy
};

// How the reader reaches the samples of a pixel format's first plane.
struct PlaneAccess
{
    Access access = Access::None;
    ZXing::ImageFormat layout = Layout::Lum;
    int offset = 0;    // bytes from the start of the plane to the first sample read
    int pixelStep = 1; // bytes from one pixel to the next
};

PlaneAccess planeAccess(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888:
        return {Access::InPlace, Layout::ARGB, 0, 4};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888:
        return {Access::InPlace, Layout::BGRA, 0, 4};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        return {Access::InPlace, Layout::ABGR, 0, 4};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        return {Access::InPlace, Layout::RGBA, 0, 4};
    case F::Format_AYUV:
    case F::Format_AYUV_Premultiplied:
        return {Access::InPlace, Layout::Lum, 1, 4}; // A, Y, U, V
    case F::Format_YUV420P:
    case F::Format_YUV422P:
    case F::Format_YV12:
    case F::Format_NV12:
    case F::Format_NV21:
    case F::Format_IMC1:
    case F::Format_IMC2:
    case F::Format_IMC3:
    case F::Format_IMC4:
    case F::Format_Y8:
        return {Access::InPlace, Layout::Lum, 0, 1}; // the first plane is the Y plane
    case F::Format_UYVY:
        return {Access::InPlace, Layout::Lum, 1, 2}; // U, Y0, V, Y1
    case F::Format_YUYV:
        return {Access::InPlace, Layout::Lum, 0, 2}; // Y0, U, Y1, V
    case F::Format_Y16:
    case F::Format_P010: // 10-bit values in the high bits of each word
    case F::Format_P016:
        // Little-endian 16-bit samples: the high byte is the second one.
        return {Access::InPlace, Layout::Lum, 1, 2};
    case F::Format_YUV420P10: // 10-bit values in the low bits of each word
        return {Access::TenBitSamples, Layout::Lum, 0, 2};
    case F::Format_SamplerExternalOES:
    case F::Format_Jpeg:
    case F::Format_SamplerRect:
        return {Access::Image};
    default:
        return {};
    }
}

// The 8-bit luminance of 16-bit little-endian words that hold 10-bit samples.
std::vector<uint8_t> eightBitLuminance(const uchar *bits, int rowStride, int width, int height)
{
    std::vector<uint8_t> luminance(size_t(width) * size_t(height));
    uint8_t *out = luminance.data();
    for (int y = 0; y < height; ++y) {
        const uchar *row = bits + qsizetype(y) * rowStride;
        for (int x = 0; x < width; ++x)
            *out++ = uint8_t(std::min(qFromLittleEndian<quint16>(row + 2 * qsizetype(x)) >> 2, 255));
    }
    return luminance;
}

ZXing::Result readMapped(VideoScannerFrame &frame, const ZXing::ReaderOptions &options)
{
    const PlaneAccess plane = planeAccess(frame.pixelFormat());
    if (plane.access == Access::None)
        return {};
    if (plane.access == Access::Image) {
        frame.convertToImage();
        return readBarcode(frame.image(), frame.formats());
    }

    const uchar *bits = frame.bits();
    const int width = frame.width();
    const int height = frame.height();
    const int rowStride = frame.bytesPerLine();
    const int bytesPerPixel = plane.access == Access::TenBitSamples ? 2 : ZXing::PixStride(plane.layout);
    if (!bits || !viewFits(frame.planeSize(), plane.offset, rowStride, plane.pixelStep, bytesPerPixel, width, height))
        return {};

    if (plane.access == Access::TenBitSamples) {
        const std::vector<uint8_t> luminance =
            eightBitLuminance(bits, rowStride ? rowStride : width * plane.pixelStep, width, height);
        return ReadPasses::readOne({luminance.data(), width, height, Layout::Lum}, options);
    }
    return ReadPasses::readOne(
        {bits + plane.offset, width, height, plane.layout, rowStride, plane.pixelStep}, options);
}

} // namespace

bool viewFits(qsizetype planeSize, int offset, int rowStride, int pixelStep, int bytesPerPixel, int width,
              int height)
{
    if (width <= 0 || height <= 0 || pixelStep <= 0 || bytesPerPixel <= 0 || offset < 0 || rowStride < 0)
        return false;
    const qint64 stride = rowStride ? rowStride : qint64(width) * pixelStep;
    const qint64 end = qint64(offset) + qint64(height - 1) * stride + qint64(width - 1) * pixelStep + bytesPerPixel;
    return end <= planeSize;
}

ZXing::Result readFrame(VideoScannerFrame &frame)
{
    if (exceedsReadLimit(frame.width(), frame.height()))
        return {};
    const ZXing::ReaderOptions options = ReadPasses::options(frame.formats());
    frame.map();
    ZXing::Result result = readMapped(frame, options);
    frame.unmap();
    return result;
}

} // namespace Zebrik
