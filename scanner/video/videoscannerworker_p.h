// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "videoscannerframe_p.h"

#include <Zebrik/scanresult.h>

#include <QtCore/QObject>

namespace Zebrik {

/**
 * Decodes frames on the scanner thread. scanFrameRequest() is connected,
 * queued, to slotScanFrame(), so a frame emitted on the owner thread is read
 * on the thread the worker lives on; every frame read gives exactly one
 * result() emission, found or empty, on that thread.
 */
class VideoScannerWorker : public QObject
{
    Q_OBJECT

public:
    explicit VideoScannerWorker(QObject *parent = nullptr);

Q_SIGNALS:
    void scanFrameRequest(const Zebrik::VideoScannerFrame &frame);
    void result(const Zebrik::ScanResult &result);

public Q_SLOTS:
    void slotScanFrame(Zebrik::VideoScannerFrame frame);
};

} // namespace Zebrik
