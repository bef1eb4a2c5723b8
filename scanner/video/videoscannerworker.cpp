// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoscannerworker_p.h"

#include "framereader_p.h"

namespace Zebrik {

// Reads each requested frame in the event loop of the worker's thread and emits what was found.
VideoScannerWorker::VideoScannerWorker(QObject *parent)
    : QObject(parent)
{
    // The queued connection below stores the frame in an event, which needs its metatype.
    static const int frameTypeId = qRegisterMetaType<VideoScannerFrame>();
    Q_UNUSED(frameTypeId)
    connect(this, &VideoScannerWorker::scanFrameRequest, this, &VideoScannerWorker::slotScanFrame,
            Qt::QueuedConnection);
}

void VideoScannerWorker::slotScanFrame(VideoScannerFrame frame)
{
    Q_EMIT result(scanFrame(frame));
}

} // namespace Zebrik
