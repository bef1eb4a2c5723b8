// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

// Writing an image file so that a failure never leaves half a file behind:
// the path is checked before any work, the image is encoded in memory, and
// the bytes reach the path through QSaveFile, which replaces an existing file
// only once everything has been written.
namespace ImageOutput {

/// Checks that a file can be written at @p path: no directory or other
/// non-regular file is there, its directory exists and takes new files, and
/// an existing file may be replaced. Returns an empty string, or the reason.
QString checkDestination(const QString &path);

/// Checks that @p path names a file an image can be written to, in a format
/// chosen by its extension among QImageWriter::supportedImageFormats().
/// Returns the format, or an empty array and the reason in @p error: unknown
/// format (with the supported ones), missing directory, a directory or other
/// non-regular file at the path, or no permission.
QByteArray checkPath(const QString &path, QString *error);

/// Whether @p format keeps a translucent pixel translucent. JPEG and BMP do
/// not: their writers drop the alpha channel.
bool keepsTranslucency(const QByteArray &format);

/// @p image drawn over white, without an alpha channel.
QImage flattenedOnWhite(const QImage &image);

/// Encodes @p image as @p format and writes it to @p path through QSaveFile.
/// Returns an empty string on success, otherwise the reason; then nothing
/// was written and an existing file at @p path is unchanged.
QString write(const QImage &image, const QString &path, const QByteArray &format);

/// Writes @p bytes to @p path ("-" is standard output) whole or not at all,
/// through QSaveFile. Returns an empty string on success, otherwise the
/// reason; then an existing file at @p path is unchanged.
QString writeBytes(const QByteArray &bytes, const QString &path);

} // namespace ImageOutput
