// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "framereader_p.h"

#include <still/checkedread_p.h>
#include <still/imagescanner_p.h>
#include <still/readpasses_p.h>

#include <still/scanresult_p.h>
#include <still/thoroughread_p.h>

#include <QtCore/QtEndian>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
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

// The luminance of @p view as 8-bit grey, with light and dark swapped when
// @p inverted: a light-on-dark symbol (a dark-mode screen, laser-etched
// metal) then reads as printed ones do. Colour is weighed as the ZXing
// reader weighs it.
std::vector<uint8_t> luminanceOf(const ZXing::ImageView &view, bool inverted)
{
    std::vector<uint8_t> grey(size_t(view.width()) * size_t(view.height()));
    uint8_t *out = grey.data();
    const ZXing::ImageFormat layout = view.format();
    const bool lum = layout == Layout::Lum;
    const int red = ZXing::RedIndex(layout), green = ZXing::GreenIndex(layout), blue = ZXing::BlueIndex(layout);
    const uint8_t flip = inverted ? 255 : 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const uint8_t *pixel = view.data(x, y);
            const int luminance =
                lum ? pixel[0] : (306 * pixel[red] + 601 * pixel[green] + 117 * pixel[blue] + 0x200) >> 10;
            *out++ = uint8_t(luminance) ^ flip;
        }
    }
    return grey;
}

// The reader on @p view; when nothing is found, the still scanner's further
// reads of its luminance where the frame asks for the thorough read, else
// the inverted luminance where it asks for that. The result's map leads to
// the view's pixels.
FurtherRead readView(const ZXing::ImageView &view, const ZXing::ReaderOptions &options, const VideoScannerFrame &frame)
{
    const QSize size(view.width(), view.height());
    if (ZXing::Result result = CheckedRead::readOne(view, options);
        result.isValid() || (!frame.tryInverted() && !frame.isThorough()))
        return {result, {}, size};
    if (frame.isThorough()) {
        // The further reads include the inverted one. Single bytes of
        // luminance, rows of whole pixels: read in place.
        if (view.format() == Layout::Lum && view.pixStride() == 1) {
            const QImage grey(view.data(0, 0), view.width(), view.height(), view.rowStride(),
                              QImage::Format_Grayscale8);
            return readFurther(grey, options);
        }
        const std::vector<uint8_t> luminance = luminanceOf(view, false);
        return readFurther(
            QImage(luminance.data(), view.width(), view.height(), view.width(), QImage::Format_Grayscale8), options);
    }
    const std::vector<uint8_t> inverted = luminanceOf(view, true);
    return {CheckedRead::readOne({inverted.data(), view.width(), view.height(), Layout::Lum}, options), {}, size};
}

// @p image cut to @p region without copying its pixels, where its pixels
// fill whole bytes (the formats QVideoFrame::toImage() gives do).
QImage regionOf(const QImage &image, const QRect &region)
{
    if (region == image.rect())
        return image;
    if (image.depth() % 8 != 0)
        return image.copy(region);
    const uchar *first =
        image.constBits() + qsizetype(region.y()) * image.bytesPerLine() + qsizetype(region.x()) * (image.depth() / 8);
    return QImage(first, region.width(), region.height(), image.bytesPerLine(), image.format());
}

// What was read and how its coordinates map onto the frame.
struct Reading
{
    ZXing::Result result;
    QTransform toFrame; // reader coordinates to frame coordinates
    QSize readSize;     // of the picture the reader saw
};

Reading readMapped(VideoScannerFrame &frame, const ZXing::ReaderOptions &options)
{
    const PlaneAccess plane = planeAccess(frame.pixelFormat());
    if (plane.access == Access::None)
        return {};
    if (plane.access == Access::Image) {
        // Upright already: the region is cut as the frame shows it.
        frame.convertToImage();
        const QImage image = frame.image();
        const QRect region = pixelRegion(frame.regionOfInterest(), image.size());
        if (region.isEmpty())
            return {};
        const QImage part = regionOf(image, region);
        const QTransform toFrame = QTransform::fromTranslate(region.x(), region.y());
        const Inversion inversion = frame.tryInverted() && !frame.isThorough() ? Inversion::Read : Inversion::Skip;
        if (ZXing::Result result = readBarcode(part, frame.formats(), inversion);
            result.isValid() || !frame.isThorough())
            return {result, toFrame, region.size()};
        const FurtherRead further = readFurther(readerLuminance(part), options);
        return {further.result, further.toPicture * toFrame, further.readSize};
    }

    const int width = frame.width();
    const int height = frame.height();
    const QRect region = pixelRegion(frame.regionOfInterest(), {width, height});
    const uchar *bits = frame.bits();
    const int rowStride = frame.bytesPerLine();
    const int bytesPerPixel = plane.access == Access::TenBitSamples ? 2 : ZXing::PixStride(plane.layout);
    if (!bits || region.isEmpty()
        || !viewFits(frame.planeSize(), plane.offset, rowStride, plane.pixelStep, bytesPerPixel, width, height))
        return {};

    // The region as it lies in memory: a bottom-to-top frame keeps its
    // lowest row first.
    const bool flipped = frame.isVerticallyFlipped();
    const int top = flipped ? height - region.y() - region.height() : region.y();
    const int stride = rowStride ? rowStride : width * plane.pixelStep;
    const uchar *first = bits + plane.offset + qsizetype(top) * stride + qsizetype(region.x()) * plane.pixelStep;

    // Memory to frame: (x, y) to (x, height - y) for a bottom-to-top frame.
    QTransform toFrame;
    if (flipped) {
        toFrame.scale(1.0, -1.0);
        toFrame.translate(0.0, -height);
    }
    toFrame.translate(region.x(), top);

    FurtherRead viewRead;
    if (plane.access == Access::TenBitSamples) {
        const std::vector<uint8_t> luminance = eightBitLuminance(first, stride, region.width(), region.height());
        viewRead = readView({luminance.data(), region.width(), region.height(), Layout::Lum}, options, frame);
    } else {
        viewRead =
            readView({first, region.width(), region.height(), plane.layout, stride, plane.pixelStep}, options, frame);
    }
    return {viewRead.result, viewRead.toPicture * toFrame, viewRead.readSize};
}

Reading read(VideoScannerFrame &frame)
{
    if (exceedsReadLimit(frame.width(), frame.height()))
        return {};
    const ZXing::ReaderOptions options = ReadPasses::options(frame.formats());
    frame.map();
    Reading reading = readMapped(frame, options);
    frame.unmap();
    return reading;
}

} // namespace

bool viewFits(qsizetype planeSize, int offset, int rowStride, int pixelStep, int bytesPerPixel, int width, int height)
{
    if (width <= 0 || height <= 0 || pixelStep <= 0 || bytesPerPixel <= 0 || offset < 0 || rowStride < 0)
        return false;
    const qint64 stride = rowStride ? rowStride : qint64(width) * pixelStep;
    const qint64 end = qint64(offset) + qint64(height - 1) * stride + qint64(width - 1) * pixelStep + bytesPerPixel;
    return end <= planeSize;
}

QRectF clampedRegion(const QRectF &region)
{
    const QRectF whole(0.0, 0.0, 1.0, 1.0);
    if (!qIsFinite(region.x()) || !qIsFinite(region.y()) || !qIsFinite(region.width()) || !qIsFinite(region.height()))
        return whole;
    const QRectF inside = region.normalized() & whole;
    return inside.isEmpty() ? whole : inside;
}

QRect pixelRegion(const QRectF &region, QSize frameSize)
{
    if (frameSize.isEmpty())
        return {};
    const QRectF clamped = clampedRegion(region);
    const auto edge = [](double at, int extent, bool roundUp) {
        const double pixels = at * extent;
        return std::clamp(int(roundUp ? std::ceil(pixels) : std::floor(pixels)), 0, extent);
    };
    const int w = frameSize.width(), h = frameSize.height();
    int left = edge(clamped.left(), w, false), right = edge(clamped.right(), w, true);
    int top = edge(clamped.top(), h, false), bottom = edge(clamped.bottom(), h, true);
    // A sliver thinner than a pixel still covers one.
    if (right <= left)
        left = std::min(left, w - 1), right = left + 1;
    if (bottom <= top)
        top = std::min(top, h - 1), bottom = top + 1;
    return QRect(left, top, right - left, bottom - top);
}

ZXing::Result readFrame(VideoScannerFrame &frame)
{
    return read(frame).result;
}

ScanResult scanFrame(VideoScannerFrame &frame)
{
    const Reading reading = read(frame);
    return ScanResultPrivate::fromZXingResult(reading.result, reading.toFrame, reading.readSize);
}

} // namespace Zebrik
