// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>

#include <QtCore/QString>

#include <functional>

/**
 * Plays the video @p file through QMediaPlayer into a QVideoSink and reads
 * every frame it delivers, looking for @p formats, as fast as the frames are
 * decoded and read rather than in real time, with Zebrik::VideoScanner's read
 * (its thorough read when @p thorough); calls @p print once for each
 * content the first time it is found. Returns ExitSuccess when anything was
 * found, ExitFailure when nothing was, ExitUnreadable at once when the file
 * is missing, a directory, a still picture, has no video stream or cannot be
 * played (said on standard error). The media backend's own messages, and
 * FFmpeg's, are kept off standard error unless @p verbose.
 */
int scanVideo(const QString &file, Zebrik::Format::BarcodeFormats formats, bool thorough, bool verbose,
              const std::function<void(const Zebrik::ScanResult &)> &print);
