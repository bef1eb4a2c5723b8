// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commandline.h"
#include "commands.h"

#include <Zebrik/mecard.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QTextStream>

using namespace Zebrik;

// Results and help go to standard output and errors to standard error, so a caller can pipe the
// fields and still see why a text was refused.
int runMeCard(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Parses MECARD contact text and prints its header and each key with its values, "
                       "one line per value, keys in sorted order. Backslash, tab, CR and LF in the text are written "
                       "as \\\\, \\t, \\r and \\n, so that every line is one key and one value.\n\n"
                       "Exit status: 0 parsed, 1 the text is not MECARD-shaped, 2 usage error."));
    const QCommandLineOption helpOption = CommandLine::addHelpOption(parser);
    parser.addPositionalArgument(QStringLiteral("TEXT"),
                                 QStringLiteral("The text, for instance 'MECARD:N:Doe,John;TEL:12345;;'."));

    QTextStream err(stderr);
    // parse() only reports a bad option, where process() would print and end the program itself;
    // that keeps the message and the exit status in this function.
    if (!parser.parse(arguments)) {
        err << "zebrik mecard: " << parser.errorText() << "\nRun 'zebrik mecard --help' for usage.\n";
        return ExitUsage;
    }
    // Tested before the arguments are counted, so --help works without a TEXT.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << CommandLine::helpText(parser, QStringLiteral("mecard"));
        return ExitSuccess;
    }
    // A text with spaces that is not quoted in the shell arrives as several arguments and is
    // refused here, not joined.
    if (parser.positionalArguments().size() != 1) {
        err << "zebrik mecard: expected exactly one TEXT argument\nRun 'zebrik mecard --help' for usage.\n";
        return ExitUsage;
    }

    const QString text = parser.positionalArguments().constFirst(); // the card's views point into it
    const std::optional<MeCard> card = MeCard::parse(text);
    if (!card) {
        err << "zebrik mecard: not a MECARD-shaped text (HEADER:KEY:VALUE;...)\n";
        return ExitFailure;
    }

    QTextStream out(stdout);
    out << "header: " << CommandLine::escapedText(card->headerView().toString()) << '\n';
    // The map serves for its keys, each held once and in sorted order. The values are asked from
    // the card, so a key with two values prints two lines.
    const QVariantMap fields = card->toVariantMap();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        for (const QString &value : card->values(it.key()))
            out << CommandLine::escapedText(it.key()) << ": " << CommandLine::escapedText(value) << '\n';
    }
    return ExitSuccess;
}
