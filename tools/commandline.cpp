// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commandline.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

namespace CommandLine {

QCommandLineOption addHelpOption(QCommandLineParser &parser)
{
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on this command."));
    parser.addOption(help);
    return help;
}

QString helpText(const QCommandLineParser &parser, const QString &command)
{
    // The parser names the program by argv[0], so the usage line would read
    // "Usage: /usr/bin/zebrik [options] DATA".
    QString text = parser.helpText();
    const QString program = QStringLiteral("Usage: ") + QCoreApplication::arguments().constFirst();
    if (text.startsWith(program))
        text.replace(0, program.size(), QStringLiteral("Usage: zebrik ") + command);
    return text;
}

} // namespace CommandLine
