// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoframeimage.h"

#include <Zebrik/imagescanner.h>

#include <QtGui/QImage>
#include <QtMultimedia/QVideoFrame>

using namespace Zebrik;

namespace {

// Whether the first plane of @p frame holds one byte of luminance per pixel,
// top row first.
bool hasLuminancePlane(const QVideoFrame &frame)
{
    if (frame.surfaceFormat().scanLineDirection() != QVideoFrameFormat::TopToBottom)
        return false;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_Y8:
        // Qt 6.4 divides by half the height when it maps the planar 4:2:0
        // formats: a frame one row high is left to toImage().
        return frame.height() >= 2;
    default:
        return false;
    }
}

} // namespace

ScanResult scanVideoFrame(const QVideoFrame &frame, Format::BarcodeFormats formats)
{
    if (!frame.isValid())
        return {};
    if (hasLuminancePlane(frame)) {
        QVideoFrame mapped(frame);
        if (!mapped.map(QVideoFrame::ReadOnly))
            return {};
        ScanResult result;
        if (qint64(mapped.bytesPerLine(0)) * mapped.height() <= mapped.mappedBytes(0)
            && mapped.bytesPerLine(0) >= mapped.width()) {
            const QImage luminance(mapped.bits(0), mapped.width(), mapped.height(), mapped.bytesPerLine(0),
                                   QImage::Format_Grayscale8);
            result = ImageScanner::scan(luminance, formats);
        }
        mapped.unmap();
        return result;
    }
    return ImageScanner::scan(frame.toImage(), formats);
}
