// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/videoscanner.h>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

namespace Zebrik {

// What the tests look at inside a VideoScanner; call on its owner thread.

/// Whether a frame is on its way to, or in, the worker.
bool hasFrameInFlight(const VideoScanner &scanner);
/// The scanner thread.
const QThread *scannerThread(const VideoScanner &scanner);

} // namespace Zebrik
