// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commands.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Command
{
    const char *name;
    int (*run)(const QStringList &arguments);
    const char *summary;
};

const Command commands[] = {
    {"generate", runGenerate, "Write a barcode image of a payload"},
    {"mecard", runMeCard, "Print the fields of MECARD contact text"},
    {"scan", runScan, "Read a barcode from image files"},
};

void printUsage(FILE *stream)
{
    QTextStream out(stream);
    out << "Usage: zebrik COMMAND [OPTIONS]\n\n"
           "Barcode generation and scanning.\n\nCommands:\n";
    for (const Command &command : commands)
        out << "  " << QString::fromLatin1(command.name).leftJustified(10) << command.summary << '\n';
    out << "\nRun 'zebrik help COMMAND' or 'zebrik COMMAND --help' for the options of a command,\n"
           "'zebrik --version' for the version.\n";
}

// Whether a scanned file may be an SVG document: "<svg" early in the file,
// or gzip's magic number (an SVGZ document). Other pictures are told apart
// without opening the fonts, which costs a QGuiApplication's start.
bool mayBeSvg(const char *path)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    char head[4096];
    const std::size_t length = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (length >= 2 && uchar(head[0]) == 0x1f && uchar(head[1]) == 0x8b)
        return true;
    static const char tag[] = "<svg";
    return std::search(head, head + length, tag, tag + sizeof tag - 1) != head + length;
}

// Whether the command draws or reads text, which needs a QGuiApplication's
// fonts: "generate ... --text ...", and "scan" of an SVG document, which may
// hold text elements (standard input is not looked at in advance, so it
// counts as one); without one, Qt's SVG reader aborts at the first text
// element.
bool needsFonts(int argc, char *argv[])
{
    if (argc < 2)
        return false;
    const bool scan = std::strcmp(argv[1], "scan") == 0;
    if (!scan && std::strcmp(argv[1], "generate") != 0)
        return false;
    for (int i = 2; i < argc; ++i) {
        if (scan ? std::strcmp(argv[i], "-") == 0 || (argv[i][0] != '-' && mayBeSvg(argv[i]))
                 : std::strcmp(argv[i], "--text") == 0)
            return true;
    }
    return false;
}

QtMessageHandler previousHandler = nullptr;

void dropRuntimeDirectoryNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> app;
    if (needsFonts(argc, argv)) {
        // The offscreen platform needs no display. Its note about a missing
        // XDG_RUNTIME_DIR is no concern of the tool's users.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(dropRuntimeDirectoryNote);
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previousHandler);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zebrik"));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        printUsage(stderr);
        return ExitUsage;
    }
    const QString &name = arguments.at(1);
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        QTextStream(stdout) << "zebrik " << ZEBRIK_VERSION_STRING << '\n';
        return ExitSuccess;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")
        || (name == QLatin1String("help") && arguments.size() == 2)) {
        printUsage(stdout);
        return ExitSuccess;
    }
    // "zebrik help COMMAND" is "zebrik COMMAND --help".
    const bool help = name == QLatin1String("help");
    if (help && arguments.size() > 3) {
        QTextStream(stderr) << "zebrik: help takes one command\n";
        return ExitUsage;
    }
    const QString commandName = help ? arguments.at(2) : name;
    for (const Command &command : commands) {
        if (commandName == QLatin1String(command.name))
            return command.run(help ? QStringList{commandName, QStringLiteral("--help")} : arguments.mid(1));
    }
    QTextStream(stderr) << "zebrik: unknown command '" << commandName << "'\n";
    printUsage(stderr);
    return ExitUsage;
}
