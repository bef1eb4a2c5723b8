// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// A barcode scanner in Qt Quick: the camera (or a video file) in a view, the
// found code outlined, the last result to copy. All of it is QML; this file
// only reads the command line and prints what is found.
#include <Zebrik/videoscanner.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Debian's Qt 6.4 plays video files only with its FFmpeg backend.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qml-scanner"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Scans barcodes from the camera or a video file."));
    parser.addHelpOption();
    const QCommandLineOption fileOption(QStringLiteral("file"),
                                        QStringLiteral("Plays VIDEO instead of the camera and quits at its end."),
                                        QStringLiteral("VIDEO"));
    const QCommandLineOption quitOption(QStringLiteral("quit-after-ms"),
                                        QStringLiteral("Quits after MS milliseconds whatever happens."),
                                        QStringLiteral("MS"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Saves the window as PNG once a code is found, and quits."),
        QStringLiteral("PNG"));
    parser.addOptions({fileOption, quitOption, screenshotOption});
    parser.process(app);

    QUrl video;
    if (parser.isSet(fileOption)) {
        const QFileInfo file(parser.value(fileOption));
        if (!file.isFile()) {
            std::fprintf(stderr, "qml-scanner: no such file: %s\n", qPrintable(file.filePath()));
            return 2;
        }
        video = QUrl::fromLocalFile(file.absoluteFilePath());
    }

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(ZEBRIK_QML_IMPORT_DIR));
    engine.setInitialProperties({{QStringLiteral("videoFile"), video}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/ZebrikScannerExample/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    auto *scanner = window ? window->findChild<Zebrik::VideoScanner *>(QStringLiteral("scanner")) : nullptr;
    if (!scanner)
        return 1;

    // Each new content on a line of its own, for scripts and the smoke test.
    const QString screenshot = parser.value(screenshotOption);
    QObject::connect(scanner, &Zebrik::VideoScanner::resultContentChanged, &app,
                     [window, screenshot](const Zebrik::ScanResult &result) {
                         if (!result.hasText())
                             return;
                         std::printf("%s\n", result.text().toUtf8().constData());
                         std::fflush(stdout);
                         if (!screenshot.isEmpty()) {
                             // Once the overlay and the text field show it.
                             QTimer::singleShot(300, window, [window, screenshot] {
                                 const bool saved = window->grabWindow().save(screenshot);
                                 QCoreApplication::exit(saved ? 0 : 1);
                             });
                         }
                     });
    if (parser.isSet(quitOption)) {
        bool ok = false;
        const int ms = parser.value(quitOption).toInt(&ok);
        if (!ok || ms < 0) {
            std::fprintf(stderr, "qml-scanner: --quit-after-ms takes a number of milliseconds\n");
            return 2;
        }
        QTimer::singleShot(ms, &app, [] { QCoreApplication::exit(0); });
    }
    return app.exec();
}
