// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoscancommand.h"

#include "commands.h"

#include <Zebrik/videoscanner.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>

using namespace Zebrik;

namespace {

// A frame still being decoded when the media ends reports within a decode.
constexpr int lastFrameGraceMs = 500;

int failure(const QString &file, const QString &message)
{
    QTextStream(stderr) << "zebrik scan: " << file << ": " << message << Qt::endl;
    return ExitFailure;
}

} // namespace

int scanVideo(const QString &file, Format::BarcodeFormats formats,
              const std::function<void(const ScanResult &)> &print)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return failure(file, QStringLiteral("cannot read file"));
    // Qt 6.4 picks GStreamer by default, which lacks the plugins to play
    // common files on a fresh machine; its FFmpeg backend plays them headless.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // The media backend's debug traces are no part of the tool's output
    // (QT_LOGGING_RULES still turns them on).
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoOutput(&sink);
    VideoScanner scanner;
    scanner.setFormats(formats);
    scanner.setVideoSink(&sink);

    QVariantList printed;
    QObject::connect(&scanner, &VideoScanner::resultContentChanged, &scanner,
                     [&printed, &print](const ScanResult &result) {
                         if (!result.hasContent() || printed.contains(result.content()))
                             return;
                         printed << result.content();
                         print(result);
                     });

    QEventLoop loop;
    QString error;
    bool invalidMedia = false;
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop,
                     [&error, &loop](QMediaPlayer::Error, const QString &message) {
                         error = message;
                         loop.quit();
                     });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop,
                     [&loop, &invalidMedia](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::InvalidMedia) {
                             invalidMedia = true;
                             loop.quit();
                         } else if (status == QMediaPlayer::EndOfMedia) {
                             QTimer::singleShot(lastFrameGraceMs, &loop, &QEventLoop::quit);
                         }
                     });
    player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    player.play();
    // A file that cannot be opened is reported from within setSource().
    if (error.isEmpty() && !invalidMedia)
        loop.exec();
    player.stop();

    if (!error.isEmpty())
        return failure(file, QStringLiteral("cannot play video: %1").arg(error));
    if (invalidMedia)
        return failure(file, QStringLiteral("cannot play video"));
    if (printed.isEmpty())
        return failure(file, QStringLiteral("no barcode found"));
    return ExitSuccess;
}
