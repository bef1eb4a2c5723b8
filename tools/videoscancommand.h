// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>

#include <QtCore/QString>

#include <functional>

/**
 * Plays the video @p file through QMediaPlayer into a QVideoSink scanned by a
 * Zebrik::VideoScanner looking for @p formats, and calls @p print once for
 * each content the first time it is found. Runs the event loop until the
 * media has ended. Returns ExitSuccess when anything was found, ExitFailure
 * when nothing was or the file cannot be played (said on standard error).
 */
int scanVideo(const QString &file, Zebrik::Format::BarcodeFormats formats,
              const std::function<void(const Zebrik::ScanResult &)> &print);
