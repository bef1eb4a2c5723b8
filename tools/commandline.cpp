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

QString escapedText(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

} // namespace CommandLine
