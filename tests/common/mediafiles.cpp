// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "mediafiles.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZebrikTest {

// Makes test videos by running the ffmpeg program and gets decoded frames back through Qt's media
// player. Encoding blocks until the child process ends and turns a failure into false plus a
// warning; decoding spins the event loop while it waits.
bool haveFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// Through posix_spawn rather than QProcess: Qt 6.4 starts processes with a
// raw clone() that ThreadSanitizer's runtime cannot follow (scripts/tsan.sh).
bool runFfmpeg(const QStringList &arguments)
{
    const QStringList all =
        QStringList{QStringLiteral("ffmpeg"),    QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
                    QStringLiteral("-loglevel"), QStringLiteral("error"),        QStringLiteral("-y")}
        + arguments;
    std::vector<QByteArray> encoded;
    for (const QString &argument : all)
        encoded.push_back(QFile::encodeName(argument));
    // These pointers lead into the byte arrays of encoded, so encoded is filled completely first
    // and must outlive the spawn call.
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // waitpid() runs only if a child was started, and status is read only once that child is
    // reaped. Death by a signal counts as failure too.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        qWarning() << "ffmpeg failed:" << all;
        return false;
    }
    return true;
}

bool encodeSlideshow(const QString &pattern, const QStringList &encoding, const QString &file)
{
    // Before -i, -framerate 2 sets the pace of the input; after it, -r 10 sets that of the output,
    // so each picture fills 10 / 2 = 5 frames.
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
    // Playback may deliver more frames before the wait ends; the check keeps the first valid one
    // and passes over invalid ones.
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&first](const QVideoFrame &frame) {
        if (!first.isValid())
            first = frame;
    });
    player.setSource(QUrl::fromLocalFile(file));
    player.play();
    if (!QTest::qWaitFor([&first] { return first.isValid(); }, 10000))
        qWarning() << "no frame decoded from" << file;
    player.stop();
    return first;
}

} // namespace ZebrikTest
