// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The frame reader of the video scanner on frames of every pixel format with
// arbitrary sizes and plane contents, read where they lie or through the copy
// made for frames in graphics memory. Qt allocates the planes, so their row
// strides are Qt's padding for the size; the reader must stay inside them
// whatever the format declares (Qt 6.4 stores Format_YUV420P10 with one byte
// per sample, less than the format says). With flag 4 a region of interest
// of any four numbers (NaN, infinite, negative, huge) is read instead of the
// whole frame; with flag 8 through scanFrame(), which maps the result back
// into frame coordinates; flag 16 adds the inverted read, flag 32 the
// still scanner's further reads (the video scanner's thorough mode).
#include "fuzzinput.h"

#include <video/framereader_p.h>

#include <QtGui/QGuiApplication>
#include <QtMultimedia/QVideoFrame>

#include <cstring>
#include <optional>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Format_Jpeg frames are decoded through QImage: Qt's image plugins want
    // an application object.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto pixelFormat = QVideoFrameFormat::PixelFormat(input.take<uint8_t>() % QVideoFrameFormat::NPixelFormats);
    // Up to 256 × 256, odd sizes and 1-pixel strips included, so that
    // subsampled planes are cut short.
    const int width = input.take<uint8_t>() + 1;
    const int height = input.take<uint8_t>() + 1;
    const uint8_t flags = input.take<uint8_t>();
    const auto formats = Zebrik::Format::BarcodeFormats::fromInt(input.take<uint32_t>() & 0xFFFF);
    std::optional<QRectF> region;
    if (flags & 4) {
        const double x = input.takeReal(), y = input.takeReal();
        region = QRectF(x, y, input.takeReal(), input.takeReal());
    }

    QVideoFrameFormat format(QSize(width, height), pixelFormat);
    format.setScanLineDirection((flags & 1) ? QVideoFrameFormat::BottomToTop : QVideoFrameFormat::TopToBottom);
    QVideoFrame frame(format);
    // Frames Qt cannot map stay blank; the reader must refuse them too.
    if (Zebrik::VideoScannerFrame::isMappable(frame) && frame.map(QVideoFrame::WriteOnly)) {
        // Every plane from the input, then zeros.
        for (int plane = 0; plane < frame.planeCount(); ++plane) {
            const size_t length = size_t(qMax(0, frame.mappedBytes(plane)));
            const size_t taken = qMin(length, input.restSize());
            if (taken > 0)
                std::memcpy(frame.bits(plane), input.rest(), taken);
            std::memset(frame.bits(plane) + taken, 0, length - taken);
            input.skip(taken);
        }
        frame.unmap();
    }

    Zebrik::VideoScannerFrame scannerFrame(frame, flags & 1, formats);
    scannerFrame.setTryInverted(flags & 16);
    scannerFrame.setThorough(flags & 32);
    if (region) {
        // The region read is a non-empty part of the frame, whatever was asked.
        const QRectF clamped = Zebrik::clampedRegion(*region);
        check(!clamped.isEmpty() && clamped.left() >= 0 && clamped.top() >= 0 && clamped.right() <= 1
              && clamped.bottom() <= 1);
        const QRect pixels = Zebrik::pixelRegion(*region, QSize(width, height));
        check(!pixels.isEmpty() && QRect(0, 0, width, height).contains(pixels));
        scannerFrame.setRegionOfInterest(*region);
    }
    QByteArray copy;
    if (flags & 2)
        scannerFrame.prepareTextureFrame(copy); // as for a frame in graphics memory
    if (flags & 8)
        Zebrik::scanFrame(scannerFrame);
    else
        Zebrik::readFrame(scannerFrame);
    check(!frame.isMapped()); // the reader always unmaps
    return 0;
}
