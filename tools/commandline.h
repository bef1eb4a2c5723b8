// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QCommandLineOption>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

// What every command's parser shares.
namespace CommandLine {

/// Adds -h and --help. QCommandLineParser::addHelpOption() would offer
/// --help-all too, which only adds options of QGuiApplication that none of
/// the commands takes.
QCommandLineOption addHelpOption(QCommandLineParser &parser);

/// The parser's help text with a usage line naming the command:
/// "Usage: zebrik generate [options] DATA".
QString helpText(const QCommandLineParser &parser, const QString &command);

/// @p text made safe for one line of output: backslash, tab, LF and CR are
/// written as \\, \t, \n and \r, so that decoded or parsed content can
/// neither break a line nor forge one.
QString escapedText(QString text);

} // namespace CommandLine
