// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Runs the built zebrik tool, whose path the build defines as ZEBRIK_TOOL_PATH.
namespace ZebrikTest {

struct Run
{
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Runs the zebrik tool with @p arguments, feeding @p input to its standard
// input. @p childSetup runs in the child between fork and exec, to set limits.
inline Run runTool(const QStringList &arguments, const QByteArray &input = QByteArray(),
                   const std::function<void()> &childSetup = {})
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(ZEBRIK_TOOL_PATH), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace ZebrikTest
