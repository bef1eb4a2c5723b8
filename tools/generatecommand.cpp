// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "commandline.h"
#include "commands.h"
#include "hexinput.h"
#include "imageoutput.h"
#include "logcapture.h"
#include "printoptions.h"
#include "readback.h"
#include "symbologynames.h"

#include <Zebrik/barcode.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtGui/QImageWriter>

#include <exception>

using namespace Zebrik;

namespace {

// Turns the arguments of "zebrik generate" into one barcode image or SVG document. Control runs in
// a fixed order: parse and check the options, check the destination, load the payload, render in
// memory, read the symbol back and only then write. Each step that fails returns at once through
// usageError() for a wrong call or failure() for a job that cannot be done, so nothing reaches the
// output before the last step. While the barcode is made, the library's log is captured, and
// reasonOf() draws on it when the barcode itself gives no reason.
int usageError(const QString &message)
{
    QTextStream(stderr) << "zebrik generate: " << message << "\nRun 'zebrik generate --help' for usage.\n";
    return ExitUsage;
}

int failure(const QString &message)
{
    QTextStream(stderr) << "zebrik generate: " << message << '\n';
    return ExitFailure;
}

// Accepts two whole numbers joined by x or X, such as "300x200". *size is set only on success, so
// the caller's value survives a refusal.
bool parseSize(const QString &text, QSizeF *size)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // The pattern admits any number of digits, so toInt() can still fail: "99999999999x10" matches
    // but overflows an int. "0x10" matches too and is refused because its width is zero.
    bool widthOk = false, heightOk = false;
    const int width = match.captured(1).toInt(&widthOk);
    const int height = match.captured(2).toInt(&heightOk);
    if (!widthOk || !heightOk || width <= 0 || height <= 0)
        return false;
    *size = QSizeF(width, height);
    return true;
}

// Why the library made no symbol or no image, in its own words; its last
// log line on "ox.zebrik" where it names no reason.
QString reasonOf(const Barcode &barcode, const QStringList &libraryLog)
{
    QString reason = barcode.errorString();
    if (!reason.isEmpty())
        return reason;
    // The last captured line is the most recent message, and so the one nearest to the failure
    // being reported.
    return libraryLog.isEmpty() ? QStringLiteral("reason unknown") : libraryLog.constLast();
}

QString supportedFormatList()
{
    QStringList names;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        names << QString::fromLatin1(format);
    return names.join(QLatin1String(", "));
}

// For messages only: both sides are rounded to whole numbers, so 290.4 by 290.6 is shown as
// "290x291".
QString sizeText(const QSizeF &size)
{
    return QStringLiteral("%1x%2").arg(qRound(size.width())).arg(qRound(size.height()));
}

} // namespace

// Expects the subcommand name as the first argument, because the parser skips that entry as it
// would a program name. Returns one of the ExitStatus values and leaves it to the caller to end
// the process.
int runGenerate(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the barcode of DATA to an image file.\n\n"
                       "Types: %1 (also spelt as other tools do, such as qr, data-matrix, code-128, "
                       "ean-13, i25).\n"
                       "DATA is text; with --hex it is hexadecimal bytes (white space ignored); '-' reads "
                       "standard input: raw bytes, or hexadecimal with --hex.\n"
                       "The image format follows the extension of FILE (%2). A file is written only whole: "
                       "a failed write leaves no partial file and an existing file unchanged.\n"
                       "Before writing, the symbol is read back with the ZXing reader and compared with "
                       "DATA; only each symbology's documented normalisation may differ (white space "
                       "trimmed around QR Code and Data Matrix text, Code 39 upper case, the EAN-13 check "
                       "digit, Codabar start and stop characters).\n"
                       "A FILE ending in .svg, or '-' (standard output), gets an SVG document: the "
                       "symbol at 0.33 mm per module, or at --scale CSS pixels (1/96 inch) per module; --size applies "
                       "to images only.\n"
                       "Exit status: 0 written, 1 the payload cannot be encoded, the symbol does not read "
                       "back as DATA, the size is too small or the file cannot be written, 2 usage error.")
            .arg(SymbologyNames::list(), supportedFormatList()));
    const QCommandLineOption helpOption = CommandLine::addHelpOption(parser);
    const QCommandLineOption typeOption(QStringList{QStringLiteral("t"), QStringLiteral("type")},
                                        QStringLiteral("The symbology (case, hyphens and underscores ignored)."),
                                        QStringLiteral("TYPE"));
    const QCommandLineOption sizeOption(QStringList{QStringLiteral("s"), QStringLiteral("size")},
                                        QStringLiteral("Largest image size in pixels (default: the preferred "
                                                       "size at device pixel ratio 1). The symbol is enlarged "
                                                       "by whole-number factors to fit."),
                                        QStringLiteral("WxH"));
    const QCommandLineOption foregroundOption(QStringLiteral("foreground"),
                                              QStringLiteral("Colour of bars and dark modules: #rrggbb, "
                                                             "#aarrggbb or an SVG colour name (default black)."),
                                              QStringLiteral("COLOR"));
    const QCommandLineOption backgroundOption(QStringLiteral("background"),
                                              QStringLiteral("Colour of spaces, light modules and the quiet "
                                                             "zone (default white). Translucent colours are "
                                                             "drawn on white for formats without alpha."),
                                              QStringLiteral("COLOR"));
    const QCommandLineOption hexOption(QStringLiteral("hex"),
                                       QStringLiteral("DATA is hexadecimal; the bytes are encoded as they are."));
    const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("The image file to write."), QStringLiteral("FILE"));
    const QCommandLineOption noVerifyOption(QStringLiteral("no-verify"),
                                            QStringLiteral("Write the symbol without reading it back."));
    parser.addOptions(
        {typeOption, sizeOption, foregroundOption, backgroundOption, hexOption, outputOption, noVerifyOption});
    PrintOptions print;
    // The print options must be added before parse(), or the parser would reject them as unknown;
    // print.read() fetches their values afterwards.
    print.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("DATA"), QStringLiteral("The payload, or '-' for standard input."));

    // parse() reports an error to its caller, whereas process() would end the program itself, so
    // the tool keeps its own message and exit status.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Help is handled before the required options are checked, so "generate --help" works without
    // a type, output or DATA. An unknown option next to --help is still an error, because parsing
    // has failed by then.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << CommandLine::helpText(parser, QStringLiteral("generate"));
        return ExitSuccess;
    }
    if (!parser.isSet(typeOption))
        return usageError(QStringLiteral("--type is required (one of %1)").arg(SymbologyNames::list()));
    if (!parser.isSet(outputOption))
        return usageError(QStringLiteral("--output is required"));
    // DATA with spaces must be quoted in the shell; otherwise it arrives as several arguments and
    // is refused here.
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("expected exactly one DATA argument"));

    const std::optional<BarcodeType> type = SymbologyNames::parse(parser.value(typeOption));
    if (!type) {
        return usageError(
            QStringLiteral("unknown type '%1' (one of %2)").arg(parser.value(typeOption), SymbologyNames::list()));
    }
    const QString typeName = SymbologyNames::name(*type);

    QString printError;
    if (!print.read(parser, &printError))
        return usageError(printError);
    // A scale above 0 means that one was asked for. Because of this check, the rendering below
    // never has to choose between a scale and a requested size.
    if (print.scale() > 0 && parser.isSet(sizeOption))
        return usageError(QStringLiteral("--scale and --size exclude each other"));

    // Stays unset without --size; the rendering step then takes the preferred size instead.
    QSizeF requestedSize;
    if (parser.isSet(sizeOption) && !parseSize(parser.value(sizeOption), &requestedSize))
        return usageError(
            QStringLiteral("--size takes WxH with positive whole numbers, not '%1'").arg(parser.value(sizeOption)));

    // Index 0 is the foreground and index 1 the background in both arrays, and their order must
    // stay the same. An option that is not set keeps the default, black or white.
    QColor colors[2] = {QColor(Qt::black), QColor(Qt::white)};
    const QCommandLineOption *colorOptions[2] = {&foregroundOption, &backgroundOption};
    for (int i = 0; i < 2; ++i) {
        if (!parser.isSet(*colorOptions[i]))
            continue;
        colors[i] = QColor(parser.value(*colorOptions[i]));
        if (!colors[i].isValid())
            return usageError(QStringLiteral("'%1' is not a colour").arg(parser.value(*colorOptions[i])));
    }

    // Whether the file can be written is known before any encoding work.
    const QString output = parser.value(outputOption);
    const bool svg = PrintOptions::isSvgOutput(output);
    QString outputError;
    QByteArray imageFormat;
    // An image path also yields the format to write, which the transparency check and the final
    // write need. An SVG path needs only the check of its destination, and standard output has no
    // path to check. In each case an empty outputError means that work can go on.
    if (!svg)
        imageFormat = ImageOutput::checkPath(output, &outputError);
    else if (output != QLatin1String("-"))
        outputError = ImageOutput::checkDestination(output);
    if (!outputError.isEmpty())
        return failure(outputError);

    // The library logs its refusals on "ox.zebrik"; the tool says each once,
    // in its own message.
    std::optional<LogCapture> libraryLog(std::in_place, QStringList{QStringLiteral("ox.zebrik")});
    // Created after the capture has begun, so that messages logged from here on can serve as the
    // reason in a failure message.
    std::optional<Barcode> barcode = Barcode::create(*type);
    if (!barcode)
        return failure(QStringLiteral("%1 is not available in this build").arg(typeName));

    const QString data = parser.positionalArguments().constFirst();
    const bool hex = parser.isSet(hexOption);
    // A lone "-" stands for standard input, so this text cannot itself be given as literal DATA.
    // With --hex the input is decoded first; without it the bytes go to the barcode as they are,
    // including a final newline.
    if (data == QLatin1String("-")) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return failure(QStringLiteral("cannot read standard input"));
        const QByteArray bytes = input.readAll();
        if (hex) {
            QByteArray decoded;
            QString error;
            // Bad hexadecimal digits count as a usage error even when they come from standard
            // input, so the status is 2 and not 1.
            if (!parseHexBytes(bytes, &decoded, &error))
                return usageError(QStringLiteral("--hex: in standard input, %1").arg(error));
            barcode->setData(decoded);
        } else {
            barcode->setData(bytes);
        }
    } else if (hex) {
        QByteArray decoded;
        QString error;
        if (!parseHexBytes(data.toUtf8(), &decoded, &error))
            return usageError(QStringLiteral("--hex DATA must be pairs of hexadecimal digits: %1").arg(error));
        barcode->setData(decoded);
    } else {
        // Plain DATA is set as a string and the other branches set bytes. The read-back below
        // depends on this difference when it picks the payload to compare.
        barcode->setData(data);
    }
    barcode->setForegroundColor(colors[0]);
    barcode->setBackgroundColor(colors[1]);
    // Payload, colours and print options are all set before any size is asked for, so the minimum
    // and preferred sizes belong to the barcode as it will be drawn.
    print.applyTo(*barcode);

    QImage image;
    QByteArray document;
    // Sizes and drawing are requested inside the try block, so a standard exception from the
    // encoder ends in a message and status 1 instead of ending the program.
    try {
        const QSizeF minimum = barcode->minimumSize();
        // An empty minimum size, with a width or height of zero or less, is taken to mean that
        // there is no symbol to draw, for instance because the payload cannot be encoded.
        if (minimum.isEmpty())
            return failure(reasonOf(*barcode, libraryLog->messages()));
        const bool sizeGiven = parser.isSet(sizeOption);
        const QSizeF size = sizeGiven ? requestedSize : barcode->preferredSize(1.0);
        // Either side alone can fail the check: with a minimum of 21x21, a request for 20x200 is
        // refused for its width although the height is ample.
        if (size.width() < minimum.width() || size.height() < minimum.height())
            return failure(
                QStringLiteral("size %1 is too small; the minimum size is %2").arg(sizeText(size), sizeText(minimum)));
        if (svg) {
            document = barcode->toSvg(print.svgModuleWidth());
            if (document.isEmpty())
                return failure(
                    QStringLiteral("cannot make the SVG document: %1").arg(reasonOf(*barcode, libraryLog->messages())));
        } else if (print.scale() > 0) {
            // With a scale, the image is made from the pixels per module and its size follows from
            // the symbol; the size worked out above served only for the check.
            image = barcode->toImage(print.scale());
            if (image.isNull())
                return failure(QStringLiteral("cannot make an image at %1 pixels per module: %2")
                                   .arg(print.scale())
                                   .arg(reasonOf(*barcode, libraryLog->messages())));
        } else {
            image = barcode->toImage(size);
            if (image.isNull()) {
                const QString reason = reasonOf(*barcode, libraryLog->messages());
                // The message depends on who chose the size. A size the user gave is simply named;
                // for the preferred size the text points to --size and gives the smallest value
                // that would be accepted.
                if (sizeGiven)
                    return failure(QStringLiteral("cannot make an image of %1: %2").arg(sizeText(size), reason));
                return failure(QStringLiteral("the symbol is too large for an image at its preferred size, %1: "
                                              "%2; --size can ask for a smaller one, down to the minimum size %3")
                                   .arg(sizeText(size), reason, sizeText(minimum)));
            }
        }
    } catch (const std::exception &error) {
        return failure(QStringLiteral("the encoder failed: %1").arg(QString::fromLocal8Bit(error.what())));
    }

    if (!parser.isSet(noVerifyOption)) {
        // A null string means that the payload was set as bytes, so the bytes are compared.
        // Otherwise the text is used, and the check gets the same kind of value that was encoded.
        const QVariant payload =
            barcode->data().isNull() ? QVariant(barcode->byteArrayData()) : QVariant(barcode->data());
        // The check receives only the type and the payload, not the image or document made above,
        // so colours, scale and size have no part in its result.
        const ReadBack::Outcome outcome = ReadBack::check(*type, payload);
        switch (outcome.kind) {
        case ReadBack::Outcome::Matches:
            break;
        case ReadBack::Outcome::Differs:
            return failure(QStringLiteral("the symbol would read %1, not %2; nothing was written")
                               .arg(outcome.reading, ReadBack::quoted(payload)));
        // A symbol that could not be read and one that could not be checked are both refused; only
        // --no-verify allows writing without a match. The reason is added after a colon only if
        // there is one.
        case ReadBack::Outcome::Unread:
        case ReadBack::Outcome::Unchecked:
            return failure(QStringLiteral("the symbol could not be read back%1; nothing was written "
                                          "(--no-verify writes it unchecked)")
                               .arg(outcome.reason.isEmpty() ? QString() : QStringLiteral(": ") + outcome.reason));
        }
    }

    // An SVG document is complete at this point and skips the transparency step, which concerns
    // image formats only.
    if (svg) {
        libraryLog.reset();
        const QString svgError = ImageOutput::writeBytes(document, output);
        return svgError.isEmpty() ? ExitSuccess : failure(svgError);
    }
    // Flattening needs all three conditions: the image has an alpha channel, at least one colour
    // is translucent, and the format cannot keep it. With opaque colours the image is written as
    // it is and no note appears.
    if (image.hasAlphaChannel() && (colors[0].alpha() < 255 || colors[1].alpha() < 255)
        && !ImageOutput::keepsTranslucency(imageFormat)) {
        image = ImageOutput::flattenedOnWhite(image);
        if (image.isNull())
            return failure(QStringLiteral("not enough memory to draw the image on white"));
        // The note goes to standard error and does not change the exit status, since the image is
        // still written.
        QTextStream(stderr) << "zebrik generate: note: " << QString::fromLatin1(imageFormat.toUpper())
                            << " keeps no transparency; the translucent colours are drawn on white\n";
    }

    // The capture ends before the write, as in the SVG branch: no later message draws on the
    // library's log, and a failed write brings its own text.
    libraryLog.reset();
    const QString writeError = ImageOutput::write(image, output, imageFormat);
    if (!writeError.isEmpty())
        return failure(writeError);
    return ExitSuccess;
}
