// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QThread>

namespace Zebrik {

/// The scanner thread: it runs nothing but its event loop, in which the
/// worker's queued slot is called.
class VideoScannerThread : public QThread
{
protected:
    void run() override { exec(); }
};

} // namespace Zebrik
