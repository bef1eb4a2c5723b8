// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoscancommand.h"

#include "commands.h"

#include <Zebrik/videoscanner.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QTextStream>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>

#include <dlfcn.h>

using namespace Zebrik;

namespace {

// Far above any real frame rate: the player's clock then never waits, and
// frames come as fast as they are decoded and scanned. The backend does not
// skip frames to keep up with its clock: the thread that delivers them waits
// for the scan of each (measured with Qt 6.4's FFmpeg backend).
constexpr qreal fastPlaybackRate = 1000.0;

int failure(const QString &file, const QString &message, int status)
{
    QTextStream(stderr) << "zebrik scan: " << file << ": " << message << Qt::endl;
    return status;
}

// The media backend's own messages (its logging categories) are no part of
// the tool's output; --verbose keeps them.
QtMessageHandler previousHandler = nullptr;

void dropMediaMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0)
        return;
    previousHandler(type, context, message);
}

// FFmpeg prints its decoders' complaints (a damaged packet, a missing
// reference frame) on standard error itself, at its default log level, which
// Qt 6.4 leaves alone. Its library is already loaded by the backend when this
// runs; where it is not (another backend), nothing happens.
void quietFfmpeg()
{
    constexpr int avLogQuiet = -8; // AV_LOG_QUIET, libavutil/log.h
    for (const char *library : {"libavutil.so.58", "libavutil.so.57", "libavutil.so.56"}) {
        void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (!handle)
            continue;
        if (auto setLevel = reinterpret_cast<void (*)(int)>(dlsym(handle, "av_log_set_level")))
            setLevel(avLogQuiet);
        dlclose(handle);
    }
}

} // namespace

int scanVideo(const QString &file, Format::BarcodeFormats formats, bool thorough, bool verbose,
              const std::function<void(const ScanResult &)> &print)
{
    const QFileInfo info(file);
    if (info.isDir())
        return failure(file, QStringLiteral("is a directory"), ExitUnreadable);
    if (!info.isFile() || !info.isReadable())
        return failure(file, QStringLiteral("cannot read file"), ExitUnreadable);
    // FFmpeg plays a still picture as a video of one frame; say what to do.
    if (QImageReader reader(file); reader.canRead() && !reader.supportsAnimation())
        return failure(file, QStringLiteral("is a picture, not a video (scan it without --video)"), ExitUnreadable);
    // Qt 6.4 picks GStreamer by default, which lacks the plugins to play
    // common files on a fresh machine; its FFmpeg backend plays them headless.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    if (verbose) {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=true"));
    } else {
        // QT_LOGGING_RULES cannot turn them back on either.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        previousHandler = qInstallMessageHandler(dropMediaMessages);
    }

    // Declared before the player and the scanner: the thread that reads
    // frames stops with the player.
    QMutex printing;
    QVariantList printed;

    // Each frame is read as a VideoScanner reads the frames of its sink: the
    // cheap read, which suits the many frames that show nothing, unless the
    // thorough read is asked for.
    VideoScanner scanner;
    scanner.setFormats(formats);
    scanner.setThorough(thorough);

    QMediaPlayer player;
    if (!verbose)
        quietFfmpeg();
    QVideoSink sink;
    player.setVideoOutput(&sink);

    // Every frame is scanned on the thread that delivers it, before the next
    // one is decoded: none is skipped, however fast the playback.
    QObject::connect(
        &sink, &QVideoSink::videoFrameChanged, &sink,
        [&](const QVideoFrame &frame) {
            const ScanResult result = scanner.scanFrame(frame);
            QMutexLocker lock(&printing);
            if (!result.hasContent() || printed.contains(result.content()))
                return;
            printed << result.content();
            print(result);
        },
        Qt::DirectConnection);

    QEventLoop loop;
    QString error;
    bool invalidMedia = false;
    bool noVideo = false;
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop,
                     [&error, &loop](QMediaPlayer::Error, const QString &message) {
                         error = message;
                         loop.quit();
                     });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            invalidMedia = true;
            loop.quit();
        } else if (status == QMediaPlayer::LoadedMedia && !player.hasVideo()) {
            // Audio alone would play to its end, in real time, for nothing.
            noVideo = true;
            loop.quit();
        } else if (status == QMediaPlayer::EndOfMedia) {
            loop.quit();
        }
    });
    player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    player.setPlaybackRate(fastPlaybackRate);
    if (error.isEmpty() && !invalidMedia && !noVideo) {
        player.play();
        // A file that cannot be opened is reported from within setSource().
        if (error.isEmpty() && !invalidMedia && !noVideo)
            loop.exec();
    }
    player.stop(); // waits for the frame being scanned
    if (!verbose)
        qInstallMessageHandler(previousHandler);

    if (!error.isEmpty())
        return failure(file, QStringLiteral("cannot play video: %1").arg(error), ExitUnreadable);
    if (invalidMedia)
        return failure(file, QStringLiteral("cannot play video"), ExitUnreadable);
    if (noVideo)
        return failure(file, QStringLiteral("has no video stream"), ExitUnreadable);
    QMutexLocker lock(&printing);
    if (printed.isEmpty())
        return failure(file, QStringLiteral("no barcode found"), ExitFailure);
    return ExitSuccess;
}
