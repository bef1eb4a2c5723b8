// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commands.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

#include <cstdio>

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
    out << "\nRun 'zebrik COMMAND --help' for the options of a command.\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zebrik"));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        printUsage(stderr);
        return ExitUsage;
    }
    const QString name = arguments.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printUsage(stdout);
        return ExitSuccess;
    }
    for (const Command &command : commands) {
        if (name == QLatin1String(command.name))
            return command.run(arguments.mid(1));
    }
    QTextStream(stderr) << "zebrik: unknown command '" << name << "'\n";
    printUsage(stderr);
    return ExitUsage;
}
