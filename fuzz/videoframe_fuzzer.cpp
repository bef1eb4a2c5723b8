// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The frame reader of the video scanner on frames of every pixel format with
// arbitrary sizes and plane contents, read where they lie or through the copy
// made for frames in graphics memory. Qt allocates the planes, so their row
// strides are Qt's padding for the size; the reader must stay inside them
// whatever the format declares (Qt 6.4 stores Format_YUV420P10 with one byte
// per sample, less than the format says).
#include "fuzzinput.h"

#include <video/framereader_p.h>

#include <QtGui/QGuiApplication>
#include <QtMultimedia/QVideoFrame>

#include <cstring>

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
    QByteArray copy;
    if (flags & 2)
        scannerFrame.prepareTextureFrame(copy); // as for a frame in graphics memory
    Zebrik::readFrame(scannerFrame);
    if (frame.isMapped())
        __builtin_trap(); // the reader always unmaps
    return 0;
}
