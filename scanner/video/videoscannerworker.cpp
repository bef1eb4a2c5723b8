// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoscannerworker_p.h"

#include "framereader_p.h"

#include <still/scanresult_p.h>

namespace Zebrik {

VideoScannerWorker::VideoScannerWorker(QObject *parent)
    : QObject(parent)
{
    static const int frameTypeId = qRegisterMetaType<VideoScannerFrame>();
    Q_UNUSED(frameTypeId)
    connect(this, &VideoScannerWorker::scanFrameRequest, this, &VideoScannerWorker::slotScanFrame,
            Qt::QueuedConnection);
}

void VideoScannerWorker::slotScanFrame(VideoScannerFrame frame)
{
    const ZXing::Result reading = readFrame(frame);
    if (!reading.isValid()) {
        Q_EMIT result(ScanResult());
        return;
    }
    // The reader saw the rows in memory order; a bottom-to-top frame shows
    // them mirrored, so map (x, y) to (x, height - y). A frame read through
    // QVideoFrame::toImage() was turned upright by the conversion already.
    QTransform transform;
    if (frame.isVerticallyFlipped() && frame.image().isNull()) {
        transform.scale(1.0, -1.0);
        transform.translate(0.0, -frame.height());
    }
    Q_EMIT result(ScanResultPrivate::fromZXingResult(reading, transform, QSize(frame.width(), frame.height())));
}

} // namespace Zebrik
