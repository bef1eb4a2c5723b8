// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commandline.h"
#include "commands.h"
#include "videoscancommand.h"

#include <Zebrik/imagescanner.h>

#include <QtCore/QBuffer>
#include <QtCore/QCommandLineParser>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QTextStream>
#include <QtGui/QImageReader>

#include <optional>

using namespace Zebrik;

namespace {

// Turns the arguments of zebrik scan into a pass over the named files and an exit status.
// runScan() parses the options, then sends each file name through load(), which gives either an
// image or the reason there is none. ImageScanner reads the image, and rawLine(), jsonLine() or
// plainLine() makes each result one record on standard output, while complaints go to standard
// error. A file that fails does not stop the ones after it: two flags remember what went wrong and
// settle the status at the end. With --video, load() is bypassed and scanVideo() does the reading
// and picks the status.
int usageError(const QString &message)
{
    QTextStream(stderr) << "zebrik scan: " << message << "\nRun 'zebrik scan --help' for usage.\n";
    return ExitUsage;
}

// The keys come from the enumeration's meta-object, as they do in parseFormats(), so the help
// lists the names that --formats accepts without a second table to maintain.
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
    // Empty items are dropped before trimming: "a,,b" has two items, but the blank in "a, ,b"
    // stays an item, matches no key and makes the list invalid.
    for (const QString &name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int i = 0;
        // compare() gives 0 on a match, which ends the loop with i at the matching key; i reaches
        // keyCount() only when no key matches.
        while (i < formats.keyCount() && name.trimmed().compare(QLatin1String(formats.key(i)), Qt::CaseInsensitive))
            ++i;
        // One unknown name refuses the whole list, so that a misspelt format is reported instead
        // of silently narrowing the search.
        if (i == formats.keyCount())
            return std::nullopt;
        result |= Format::BarcodeFormat(formats.value(i));
    }
    return result;
}

// valueToKey() returns null for a value that is no single key, and the name is then an empty
// string.
QString formatName(Format::BarcodeFormat format)
{
    return QString::fromLatin1(QMetaEnum::fromType<Format::BarcodeFormat>().valueToKey(format));
}

QString plainLine(const QString &file, const ScanResult &result)
{
    // Escaping keeps a text with tabs or line breaks within one field of one line. Binary content
    // is marked by its prefix: the bytes 00 ff become hex:00ff.
    const QString content = result.hasText() ? CommandLine::escapedText(result.text())
                                             : QLatin1String("hex:") + QString::fromLatin1(result.binaryData().toHex());
    const QRect rect = result.boundingRect();
    return QStringLiteral("%1\t%2\t%3\t%4x%5+%6+%7")
        .arg(file, formatName(result.format()), content)
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// Also takes an empty ScanResult, which runScan() passes for a file that gave nothing: the object
// then has only file and found, the latter false.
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
    // The compact form has no line breaks, and those within a text are escaped, so each object
    // stays on one line and the output can be read line by line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Pictures of up to 2^28 pixels, the scanner's limit, at four bytes each;
// Qt's own default stops at 128 MB (a 50-megapixel JPEG).
constexpr int allocationLimitMegabytes = 1024;
// For instance 16384 by 16384 pixels, which at four bytes each is exactly the 1024 MB above.
// load() refuses only what exceeds this, so a picture of exactly this size passes.
constexpr qint64 maximumPixels = qint64(1) << 28;

// A picture given as a file name, or "-" for standard input.
struct Loaded
{
    // Null exactly when load() failed; runScan() tests this, not error, to tell the two cases
    // apart.
    QImage image;
    QString error; // why it could not be had, when image is null
};

// Whether @p head starts like a WebP or TIFF file, which Qt reads only with
// the image formats plugins.
bool needsFormatsPlugin(const QByteArray &head)
{
    // RIFF also wraps other kinds of file, so the tag at bytes 8 to 11 has to match too; that is
    // why the caller passes 12 bytes. A shorter head simply fails the comparison. The explicit
    // length 4 keeps the zero byte in the TIFF mark: as a plain C string it would end after "MM"
    // and match far more.
    return (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") || head.startsWith("II*")
        || head.startsWith(QByteArray("MM\0*", 4));
}

// Reads the whole input into memory first, so that standard input, which may not be seekable, and
// named files share the decoding below, and the first bytes remain at hand for the error message.
Loaded load(const QString &file)
{
    QByteArray data;
    if (file == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return {{}, QStringLiteral("cannot read standard input")};
        data = in.readAll();
    } else {
        const QFileInfo info(file);
        // Asked before exists(), which is true for a directory as well.
        if (info.isDir())
            return {{}, QStringLiteral("is a directory")};
        if (!info.exists())
            return {{}, QStringLiteral("no such file")};
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {{}, QStringLiteral("cannot open: %1").arg(in.errorString())};
        data = in.readAll();
    }
    // The buffer refers to data without copying it, and the reader refers to the buffer, so both
    // must outlive the reader; the order of declaration ensures it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A static setting that holds for every QImageReader in the process; it has to be in place
    // before read() allocates the image.
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
    // The format is found from the content, as a buffer has no file name to go by. It is empty
    // when no installed plugin recognises the data, which includes empty input.
    if (reader.format().isEmpty()) {
        if (needsFormatsPlugin(data.left(12)))
            return {{},
                    QStringLiteral("unsupported image format (install qt6-image-formats-plugins for WebP and TIFF)")};
        return {{}, QStringLiteral("not an image")};
    }
    // size() asks for the dimensions without decoding the picture, so an oversized one is refused
    // before its pixels are allocated. Some formats cannot tell; the size is then invalid and only
    // the allocation limit applies.
    const QSize size = reader.size();
    // The product is taken in 64 bits: 65536 by 65536 is 2^32, which would overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > maximumPixels)
        return {{},
                QStringLiteral("%1x%2 pixels, more than the 2^28 the scanner reads; scale it down")
                    .arg(size.width())
                    .arg(size.height())};
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("cannot read image: %1").arg(reader.errorString())};
    return {image, {}};
}

// Unlike plainLine(), this neither escapes the text nor marks the bytes: a text with a line break
// takes two lines, and the bytes 00 ff become 00ff.
QString rawLine(const ScanResult &result)
{
    return result.hasText() ? result.text() : QString::fromLatin1(result.binaryData().toHex());
}

} // namespace

int runScan(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads one barcode (every barcode with --all) from each image FILE (any format Qt reads; "
                       "- for standard input) and prints one line per barcode:\n"
                       "  FILE<TAB>FORMAT<TAB>CONTENT<TAB>WxH+X+Y\n"
                       "CONTENT is the text (\\, tab, CR and LF escaped as \\\\, \\t, \\r, \\n), or 'hex:' and the "
                       "bytes in hexadecimal for binary content. WxH+X+Y is the bounding rectangle in pixels.\n"
                       "With --json, one JSON object per file: file, found, format, text or bytes (hex), "
                       "boundingRect ([x, y, width, height]).\n"
                       "Formats: %1.\n"
                       "With --raw, only the content, one per line: the text as it is, or the bytes in hexadecimal.\n"
                       "Exit status: 0 every file gave a result; 1 a file gave none; 2 usage error; 3 a file could "
                       "not be read (missing, a directory, not an image, an unsupported format or over 2^28 "
                       "pixels), said on standard error. 3 outranks 1.\n"
                       "With --video, FILE is one video file, read frame by frame as fast as it decodes: each "
                       "content is printed the first time it is found; exit status 0 when anything was found, 1 "
                       "when nothing was, 3 at once when the file cannot be played or has no video stream (a "
                       "picture, audio alone). Each frame gets the video scanner's cheap read, which suits the many "
                       "frames that show nothing; --thorough reads the frames that show nothing further, as "
                       "pictures are read (inverted, other thresholds, other sizes), at several times the cost. "
                       "--verbose shows the media backend's and FFmpeg's messages.")
            .arg(formatNames()));
    const QCommandLineOption helpOption = CommandLine::addHelpOption(parser);
    const QCommandLineOption formatsOption(QStringList{QStringLiteral("f"), QStringLiteral("formats")},
                                           QStringLiteral("Comma-separated formats to look for, case-insensitive "
                                                          "(default: every format the reader knows)."),
                                           QStringLiteral("LIST"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print one JSON object per file."));
    const QCommandLineOption videoOption(QStringLiteral("video"), QStringLiteral("Scan the frames of a video file."));
    const QCommandLineOption allOption(QStringLiteral("all"), QStringLiteral("Print every barcode in each image."));
    const QCommandLineOption rawOption(QStringLiteral("raw"),
                                       QStringLiteral("Print only the content of each barcode."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("With --video, show the media backend's messages."));
    const QCommandLineOption thoroughOption(
        QStringLiteral("thorough"),
        QStringLiteral("With --video, read frames that show nothing as pictures are read."));
    parser.addOptions({formatsOption, jsonOption, videoOption, allOption, rawOption, verboseOption, thoroughOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Image files to scan."),
                                 QStringLiteral("FILE..."));

    // parse() reports a bad option by returning false, where process() would end the program
    // itself; that leaves the message and the exit status to usageError().
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Handled before the files are counted, so that --help works without a FILE.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << CommandLine::helpText(parser, QStringLiteral("scan"));
        return ExitSuccess;
    }
    // Stays empty without --formats, which stands for every format the reader knows.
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
        // scanVideo() calls this from the thread that delivers the frames, one call at a time
        // under its lock. It returns only after playback has stopped, so the captured reference to
        // files stays valid.
        return scanVideo(files.first(), formats, parser.isSet(thoroughOption), parser.isSet(verboseOption),
                         [&files, asJson](const ScanResult &result) {
                             QTextStream(stdout)
                                 << (asJson ? jsonLine(files.first(), result) : plainLine(files.first(), result))
                                 << Qt::endl;
                         });
    }

    const bool json = parser.isSet(jsonOption);
    const bool raw = parser.isSet(rawOption);
    if (json && raw)
        return usageError(QStringLiteral("--json and --raw exclude each other"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool unreadable = false;
    bool nothingFound = false;
    for (const QString &file : files) {
        const Loaded loaded = load(file);
        QList<ScanResult> results;
        if (!loaded.image.isNull()) {
            // scan() returns a result even when it finds nothing, so only one with content is
            // added; an empty list then means "nothing found" with and without --all.
            if (parser.isSet(allOption))
                results = ImageScanner::scanAll(loaded.image, formats);
            else if (const ScanResult result = ImageScanner::scan(loaded.image, formats); result.hasContent())
                results.append(result);
        }
        for (const ScanResult &result : results)
            out << (json ? jsonLine(file, result) : raw ? rawLine(result) : plainLine(file, result)) << Qt::endl;
        // Keeps at least one object per file in the JSON output, for unreadable files too; the
        // reason goes to standard error only.
        if (json && results.isEmpty())
            out << jsonLine(file, ScanResult()) << Qt::endl;
        if (loaded.image.isNull()) {
            err << "zebrik scan: " << file << ": " << loaded.error << Qt::endl;
            unreadable = true;
        } else if (results.isEmpty()) {
            err << "zebrik scan: " << file << ": no barcode found" << Qt::endl;
            nothingFound = true;
        }
    }
    // With one file missing and another without a barcode, both flags are set and the status is
    // ExitUnreadable.
    return unreadable ? ExitUnreadable : nothingFound ? ExitFailure : ExitSuccess;
}
