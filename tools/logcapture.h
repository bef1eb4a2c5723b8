// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtMessageHandler>

/// While it lives, messages of the logging categories that start with one of
/// the given prefixes ("ox.zebrik", "qt.gui.imageio") are kept instead of
/// printed, so the tool can say in its own words what went wrong; other
/// messages go to the handler installed before. One at a time, on the main
/// thread.
class LogCapture
{
public:
    explicit LogCapture(const QStringList &categoryPrefixes);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    /// The messages kept so far, oldest first.
    QStringList messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_prefixes;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};
