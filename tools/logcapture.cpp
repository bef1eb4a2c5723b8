// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "logcapture.h"

#include <cstdio>

namespace {

// A message handler is a plain function without an object, so handle() finds the current capture
// through this pointer.
LogCapture *activeCapture = nullptr;

} // namespace

LogCapture::LogCapture(const QStringList &categoryPrefixes)
    : m_prefixes(categoryPrefixes)
{
    Q_ASSERT(!activeCapture);
    // Set before the handler is installed, so handle() finds the capture from its first message
    // on. The destructor undoes both steps in reverse order.
    activeCapture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    activeCapture = nullptr;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogCapture *capture = activeCapture;
    const QLatin1String category(context.category ? context.category : "");
    if (capture) {
        for (const QString &prefix : std::as_const(capture->m_prefixes)) {
            if (category.startsWith(prefix)) {
                capture->m_messages << message;
                return;
            }
        }
    }
    // With no previous handler to pass it to, the message is formatted by Qt's pattern and printed
    // here.
    if (capture && capture->m_previous)
        capture->m_previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
