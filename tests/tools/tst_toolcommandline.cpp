// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The zebrik tool's own options and help, shared by every command.

#include "toolrun.h"

#include <QtTest/QtTest>

using ZebrikTest::Run;
using ZebrikTest::runTool;

// Runs the zebrik tool with its general options and checks the exit status and the text on each
// output stream. The per-command tests take their rows from a matching data function, which Qt
// Test calls first. Help that was asked for must exit with 0 and appear on standard output, while
// an unknown option or command must exit with 2 and be named on standard error.
class tst_ToolCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void version();
    void commandHelp_data();
    void commandHelp();
    void helpAllIsNotOffered_data();
    void helpAllIsNotOffered();
    void helpOfUnknownCommand();
};

void tst_ToolCommandLine::version()
{
    const Run run = runTool({"--version"});
    QCOMPARE(run.exitCode, 0);
    // The comparison is exact, so any extra line or a missing final newline fails it.
    QCOMPARE(run.standardOutput, QStringLiteral("zebrik " ZEBRIK_VERSION_STRING "\n"));
}

void tst_ToolCommandLine::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage"); // the first line of its help

    QTest::newRow("generate") << "generate"
                              << "Usage: zebrik generate [options] DATA";
    QTest::newRow("scan") << "scan"
                          << "Usage: zebrik scan [options] FILE...";
    QTest::newRow("mecard") << "mecard"
                            << "Usage: zebrik mecard [options] TEXT";
}

void tst_ToolCommandLine::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, usage);

    const Run help = runTool({command, "--help"});
    QCOMPARE(help.exitCode, 0);
    // Section 0 to 0 is the text before the first newline. Comparing it whole also catches a usage
    // line that names the program by its path.
    QCOMPARE(help.standardOutput.section(QLatin1Char('\n'), 0, 0), usage);
    QVERIFY(help.standardOutput.contains(QLatin1String("-h, --help")));

    // "zebrik help COMMAND" shows the same text.
    const Run viaHelp = runTool({"help", command});
    QCOMPARE(viaHelp.exitCode, 0);
    QCOMPARE(viaHelp.standardOutput, help.standardOutput);
}

void tst_ToolCommandLine::helpAllIsNotOffered_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("generate") << "generate";
    QTest::newRow("scan") << "scan";
    QTest::newRow("mecard") << "mecard";
}

void tst_ToolCommandLine::helpAllIsNotOffered()
{
    QFETCH(QString, command);

    // QCommandLineParser::addHelpOption() offers --help-all for the options
    // of QGuiApplication; the commands take none of them.
    QVERIFY(!runTool({command, "--help"}).standardOutput.contains(QLatin1String("--help-all")));
    // Hiding the option from the help is not enough: the parser must also reject it as unknown,
    // which gives the usage status 2.
    const Run run = runTool({command, "--help-all"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.standardError.contains(QLatin1String("Unknown option 'help-all'")), qPrintable(run.standardError));
}

void tst_ToolCommandLine::helpOfUnknownCommand()
{
    const Run run = runTool({"help", "paint"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.standardError.contains(QLatin1String("unknown command 'paint'")));
    // Without a command name, help is a valid request and succeeds with the general text.
    const Run overview = runTool({"help"});
    QCOMPARE(overview.exitCode, 0);
    QVERIFY(overview.standardOutput.contains(QLatin1String("zebrik help COMMAND")));
}

QTEST_GUILESS_MAIN(tst_ToolCommandLine)
#include "tst_toolcommandline.moc"
