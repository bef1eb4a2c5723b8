// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commandline.h"
#include "commands.h"
#include "videoscancommand.h"

#include <Zebrik/imagescanner.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QTextStream>
#include <QtGui/QImageReader>

#include <optional>

using namespace Zebrik;

namespace {

int usageError(const QString &message)
{
    QTextStream(stderr) << "zebrik scan: " << message << "\nRun 'zebrik scan --help' for usage.\n";
    return ExitUsage;
}

QString formatNames()
{
    const QMetaEnum formats = QMetaEnum::fromType<Format::BarcodeFormat>();
    QStringList names;
    for (int i = 0; i < formats.keyCount(); ++i)
        names << QString::fromLatin1(formats.key(i));
    return names.join(QLatin1String(", "));
}

// A comma-separated list of enumeration keys, case-insensitive.
std::optional<Format::BarcodeFormats> parseFormats(const QString &list)
{
    const QMetaEnum formats = QMetaEnum::fromType<Format::BarcodeFormat>();
    Format::BarcodeFormats result;
    for (const QString &name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int i = 0;
        while (i < formats.keyCount() && name.trimmed().compare(QLatin1String(formats.key(i)), Qt::CaseInsensitive))
            ++i;
        if (i == formats.keyCount())
            return std::nullopt;
        result |= Format::BarcodeFormat(formats.value(i));
    }
    return result;
}

QString formatName(Format::BarcodeFormat format)
{
    return QString::fromLatin1(QMetaEnum::fromType<Format::BarcodeFormat>().valueToKey(format));
}

// One line per file: control characters that would break the line are escaped.
QString escapedText(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

QString plainLine(const QString &file, const ScanResult &result)
{
    const QString content = result.hasText()
        ? escapedText(result.text())
        : QLatin1String("hex:") + QString::fromLatin1(result.binaryData().toHex());
    const QRect rect = result.boundingRect();
    return QStringLiteral("%1\t%2\t%3\t%4x%5+%6+%7")
        .arg(file, formatName(result.format()), content)
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

QString jsonLine(const QString &file, const ScanResult &result)
{
    QJsonObject object{{QLatin1String("file"), file}, {QLatin1String("found"), result.hasContent()}};
    if (result.hasContent()) {
        object.insert(QLatin1String("format"), formatName(result.format()));
        if (result.hasText())
            object.insert(QLatin1String("text"), result.text());
        else
            object.insert(QLatin1String("bytes"), QString::fromLatin1(result.binaryData().toHex()));
        const QRect rect = result.boundingRect();
        object.insert(QLatin1String("boundingRect"), QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()});
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

int runScan(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads one barcode from each image FILE (any format Qt reads) and prints one line per file:\n"
                       "  FILE<TAB>FORMAT<TAB>CONTENT<TAB>WxH+X+Y\n"
                       "CONTENT is the text (\\, tab, CR and LF escaped as \\\\, \\t, \\r, \\n), or 'hex:' and the "
                       "bytes in hexadecimal for binary content. WxH+X+Y is the bounding rectangle in pixels.\n"
                       "With --json, one JSON object per file: file, found, format, text or bytes (hex), "
                       "boundingRect ([x, y, width, height]).\n"
                       "Formats: %1.\n"
                       "Exit status: 0 every file gave a result, 1 a file gave none or could not be read "
                       "(said on standard error), 2 usage error.\n"
                       "With --video, FILE is one video file, played through to its end: each content is printed "
                       "the first time it is found; exit status 0 when anything was found, 1 when nothing was.")
            .arg(formatNames()));
    const QCommandLineOption helpOption = CommandLine::addHelpOption(parser);
    const QCommandLineOption formatsOption(QStringList{QStringLiteral("f"), QStringLiteral("formats")},
                                           QStringLiteral("Comma-separated formats to look for, case-insensitive "
                                                          "(default: every format the reader knows)."),
                                           QStringLiteral("LIST"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print one JSON object per file."));
    const QCommandLineOption videoOption(QStringLiteral("video"), QStringLiteral("Scan the frames of a video file."));
    parser.addOptions({formatsOption, jsonOption, videoOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Image files to scan."), QStringLiteral("FILE..."));

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << CommandLine::helpText(parser, QStringLiteral("scan"));
        return ExitSuccess;
    }
    Format::BarcodeFormats formats;
    if (parser.isSet(formatsOption)) {
        const std::optional<Format::BarcodeFormats> parsed = parseFormats(parser.value(formatsOption));
        if (!parsed)
            return usageError(QStringLiteral("unknown format in '%1'").arg(parser.value(formatsOption)));
        formats = *parsed;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError(QStringLiteral("no image file given"));
    if (parser.isSet(videoOption)) {
        if (files.size() != 1)
            return usageError(QStringLiteral("--video takes one file"));
        const bool asJson = parser.isSet(jsonOption);
        return scanVideo(files.first(), formats, [&files, asJson](const ScanResult &result) {
            QTextStream(stdout) << (asJson ? jsonLine(files.first(), result) : plainLine(files.first(), result))
                                << Qt::endl;
        });
    }

    const bool json = parser.isSet(jsonOption);
    QTextStream out(stdout);
    QTextStream err(stderr);
    int status = ExitSuccess;
    for (const QString &file : files) {
        QImageReader reader(file);
        const QImage image = reader.read();
        const ScanResult result = image.isNull() ? ScanResult() : ImageScanner::scan(image, formats);
        if (json)
            out << jsonLine(file, result) << Qt::endl;
        else if (result.hasContent())
            out << plainLine(file, result) << Qt::endl;
        if (image.isNull())
            err << "zebrik scan: " << file << ": cannot read image: " << reader.errorString() << Qt::endl;
        else if (!result.hasContent())
            err << "zebrik scan: " << file << ": no barcode found" << Qt::endl;
        if (!result.hasContent())
            status = ExitFailure;
    }
    return status;
}
