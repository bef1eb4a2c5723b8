#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtMultimedia/QVideoFrame>

class QTemporaryDir;

namespace ZebrikTest {

/// Whether Debian's ffmpeg program is there to make test videos.
bool haveFfmpeg();

/// Runs ffmpeg with @p arguments (overwriting outputs, quietly); true on success.
bool runFfmpeg(const QStringList &arguments);

/// The first frame that QMediaPlayer decodes from @p file into a QVideoSink;
/// an invalid frame when nothing was decoded within a few seconds.
QVideoFrame firstDecodedFrame(const QString &file);

} // namespace ZebrikTest
