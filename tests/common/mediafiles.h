// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtMultimedia/QVideoFrame>

namespace ZebrikTest {

/// Whether Debian's ffmpeg program is there to make test videos.
bool haveFfmpeg();

/// Runs ffmpeg with @p arguments (overwriting outputs, quietly); true on success.
bool runFfmpeg(const QStringList &arguments);

/// Encodes the numbered pictures @p pattern (an ffmpeg pattern such as
/// "symbol%d.png") into @p file, each shown for half a second at ten frames
/// per second, with the codec arguments @p encoding; true on success.
bool encodeSlideshow(const QString &pattern, const QStringList &encoding, const QString &file);

/// The first frame that QMediaPlayer decodes from @p file into a QVideoSink;
/// an invalid frame when nothing was decoded within a few seconds.
QVideoFrame firstDecodedFrame(const QString &file);

} // namespace ZebrikTest
