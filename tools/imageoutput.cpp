// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "imageoutput.h"

#include "logcapture.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include <cstdio>

namespace ImageOutput {

namespace {

QString supportedFormats()
{
    QStringList names;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        names << QString::fromLatin1(format);
    return names.join(QLatin1String(", "));
}

// Writes all of @p bytes to an open unbuffered device; false on a short or
// failed write.
bool writeWhole(QIODevice &device, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("cannot write '%1': %2").arg(path, reason);
}

} // namespace

QString checkDestination(const QString &path)
{
    const QFileInfo info(path);
    // QFileInfo follows symbolic links: a link to a directory is a directory.
    if (info.isDir())
        return cannotWrite(path, QStringLiteral("it is a directory"));
    // QSaveFile would rename its temporary file over a device or a pipe.
    if (info.exists() && !info.isFile())
        return cannotWrite(path, QStringLiteral("it is not a regular file"));
    const QFileInfo directory(info.absolutePath());
    if (!directory.exists()) {
        return cannotWrite(
            path, QStringLiteral("the directory '%1' does not exist").arg(QDir::toNativeSeparators(info.path())));
    }
    if (!directory.isDir())
        return cannotWrite(path, QStringLiteral("'%1' is not a directory").arg(QDir::toNativeSeparators(info.path())));
    // The new file is written beside the old one and renamed over it, so the
    // directory must take new files even when the file itself is writable.
    if (info.exists() && !info.isWritable())
        return cannotWrite(path, QStringLiteral("no permission to replace the file"));
    if (!directory.isWritable()) {
        return cannotWrite(
            path, QStringLiteral("no permission to create files in '%1'").arg(QDir::toNativeSeparators(info.path())));
    }
    return QString();
}

QByteArray checkPath(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // A directory or a device says so before its missing extension does.
    if (info.isDir() || (info.exists() && !info.isFile())) {
        *error = checkDestination(path);
        return QByteArray();
    }
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (format.isEmpty()) {
        *error = cannotWrite(path,
                             QStringLiteral("no file extension to choose the image format by "
                                            "(supported: %1)")
                                 .arg(supportedFormats()));
        return QByteArray();
    }
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        *error = cannotWrite(
            path, QStringLiteral("unknown image format '%1' (supported: %2)").arg(info.suffix(), supportedFormats()));
        return QByteArray();
    }
    *error = checkDestination(path);
    return error->isEmpty() ? format : QByteArray();
}

bool keepsTranslucency(const QByteArray &format)
{
    // Asks the format's own writer and reader rather than a list of names,
    // so image format plugins answer for themselves.
    QImage probe(1, 1, QImage::Format_ARGB32);
    probe.fill(qRgba(0, 0, 0, 128));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(probe))
        return false;
    const QImage readBack = QImage::fromData(buffer.data(), format.constData());
    return !readBack.isNull() && readBack.hasAlphaChannel() && qAbs(qAlpha(readBack.pixel(0, 0)) - 128) <= 2;
}

QImage flattenedOnWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return flat;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QString write(const QImage &image, const QString &path, const QByteArray &format)
{
    // Encoded in memory first: an encoder that fails has touched no file.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    bool encodedWhole = false;
    QStringList encoderMessages;
    {
        // Image format plugins log their reason ("Maximum supported image
        // dimension is 65500 pixels") and report an unknown error.
        const LogCapture capture({QStringLiteral("qt.gui.imageio")});
        encodedWhole = writer.write(image);
        encoderMessages = capture.messages();
    }
    if (!encodedWhole) {
        const QString reason = writer.error() == QImageWriter::UnknownError && !encoderMessages.isEmpty()
            ? encoderMessages.join(QLatin1String("; "))
            : writer.errorString();
        return cannotWrite(
            path, QStringLiteral("the %1 encoder failed: %2").arg(QString::fromLatin1(format.toUpper()), reason));
    }

    return writeBytes(encoded.data(), path);
}

QString writeBytes(const QByteArray &bytes, const QString &path)
{
    if (path == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeWhole(out, bytes))
            return QStringLiteral("cannot write to standard output");
        return QString();
    }
    // Unbuffered: each write() reaches the file at once and says how much
    // it took. A write cut short (a full disk, a file size limit) returns a
    // short count and only the next one the error. QSaveFile::commit() in
    // Qt 6.4 also ignores a failed flush of its buffer and would put a
    // truncated file in place; without the buffer there is nothing to flush.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite(path, file.errorString());
    if (!writeWhole(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return cannotWrite(path, reason);
    }
    if (!file.commit())
        return cannotWrite(path, file.errorString());
    return QString();
}

} // namespace ImageOutput
