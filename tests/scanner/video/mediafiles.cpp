// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "mediafiles.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace ZebrikTest {

// Makes test videos with the ffmpeg program and fetches the first frame that Qt Multimedia decodes
// from a file. The encoding helper builds on the general ffmpeg call, which blocks until the
// program ends; the frame helper runs an event loop while it waits for the player.
bool haveFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                             QStringLiteral("-y")}
                     + arguments);
    // A program that cannot start, runs past 60 seconds, crashes or returns a nonzero code counts
    // as failed.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return false;
    }
    return true;
}

// Two pictures a second in and ten frames a second out: each picture fills five frames.
bool encodeSlideshow(const QString &pattern, const QStringList &encoding, const QString &file)
{
    return runFfmpeg(QStringList{QStringLiteral("-framerate"), QStringLiteral("2"), QStringLiteral("-i"), pattern,
                                 QStringLiteral("-r"), QStringLiteral("10")}
                     + encoding + QStringList{file});
}

QVideoFrame firstDecodedFrame(const QString &file)
{
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoOutput(&sink);
    QVideoFrame first;
    // Keeps the first valid frame; later ones must not replace it while the player runs on.
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&first](const QVideoFrame &frame) {
        if (!first.isValid())
            first = frame;
    });
    player.setSource(QUrl::fromLocalFile(file));
    player.play();
    // The callers see the invalid frame; the warning says why it is invalid.
    if (!QTest::qWaitFor([&first] { return first.isValid(); }, 10000))
        qWarning().noquote() << "QMediaPlayer decoded no frame of" << file << "within 10 s";
    player.stop();
    return first;
}

} // namespace ZebrikTest
