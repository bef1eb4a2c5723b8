// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "zbarreader.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace ZebrikTest {

// Saves the image as a PNG, runs zbarimg on it and splits the output at its first colon. Whenever
// a step before the result fails, the reading comes back with ran false.
ZbarReading readWithZbar(const QImage &image)
{
    ZbarReading reading;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QTemporaryDir folder;
    if (program.isEmpty() || !folder.isValid())
        return reading;
    const QString file = folder.filePath(QStringLiteral("symbol.png"));
    if (!image.save(file))
        return reading;
    QProcess zbar;
    // -q: no statistics; each symbol is printed as "TYPE:text".
    zbar.start(program, {QStringLiteral("-q"), QStringLiteral("-Sdisable"), QStringLiteral("-Senable"), file});
    if (!zbar.waitForFinished(30000))
        return reading;
    // The exit code is not looked at: a finished run without a symbol leaves ran true and both
    // strings empty.
    reading.ran = true;
    const QString output = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    const qsizetype colon = output.indexOf(u':');
    if (colon > 0) {
        reading.symbology = output.left(colon);
        // "EAN-13:4006381333931" splits at index 6; later colons stay in the text.
        reading.text = output.mid(colon + 1).section(u'\n', 0, 0);
    }
    return reading;
}

} // namespace ZebrikTest
