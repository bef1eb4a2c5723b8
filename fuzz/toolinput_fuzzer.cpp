// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The input handling of the zebrik tool, built from the tool's own sources:
// the hexadecimal payload parser (--hex), the print options (--scale,
// --quiet-zone, --text) read from arbitrary arguments, the symbology names
// of --type, and the escaping of decoded text for one line of output. The
// first byte picks one; the rest is its input.
#include "fuzzinput.h"

#include <commandline.h>
#include <hexinput.h>
#include <printoptions.h>
#include <symbologynames.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QStringList>

#include <cmath>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Accepted exactly when every character is a hexadecimal digit or white
// space and the digits pair up; then the bytes are the digits, and a
// refusal says why.
void hexPayload(const QByteArray &text)
{
    QByteArray digits;
    bool onlyHex = true;
    for (const char c : text) {
        if (isHexDigit(c))
            digits.append(c);
        else if (!isWhiteSpace(c))
            onlyHex = false;
    }
    QByteArray bytes;
    QString error;
    const bool accepted = parseHexBytes(text, &bytes, &error);
    check(accepted == (onlyHex && digits.size() % 2 == 0));
    if (accepted)
        check(bytes.toHex() == digits.toLower());
    else
        check(!error.isEmpty());
}

// Arguments separated by NUL bytes, after the program name.
void printOptions(const QByteArray &text)
{
    QStringList arguments{QStringLiteral("zebrik")};
    for (const QByteArray &argument : text.split('\0'))
        arguments << QString::fromUtf8(argument);
    QCommandLineParser parser;
    PrintOptions options;
    options.addTo(parser);
    if (!parser.parse(arguments))
        return;
    QString error;
    if (!options.read(parser, &error)) {
        check(!error.isEmpty());
        return;
    }
    check(options.scale() >= 0 && options.scale() <= 1000);
    check(parser.isSet(QStringLiteral("scale")) == (options.scale() > 0));
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(Zebrik::BarcodeType::Code128);
    check(barcode.has_value());
    barcode->setData(QByteArray("ZEBRIK"));
    options.applyTo(*barcode);
    check(barcode->quietZoneModules() >= 0 && barcode->quietZoneModules() <= 1000);
    check(barcode->isHumanReadableTextVisible() == parser.isSet(QStringLiteral("text")));
    // A known zone and a small payload: there is a symbol, and an SVG
    // document at the module width the options give.
    check(!barcode->minimumSize().isEmpty());
    const qreal moduleWidth = options.svgModuleWidth();
    check(moduleWidth > 0 && std::isfinite(moduleWidth));
    check(!barcode->toSvg(moduleWidth).isEmpty());
}

// A name that is accepted names a symbology whose canonical name is
// accepted for the same one.
void symbologyName(const QString &name)
{
    const std::optional<Zebrik::BarcodeType> type = SymbologyNames::parse(name);
    if (!type)
        return;
    check(SymbologyNames::parse(SymbologyNames::name(*type)) == type);
}

// The escaped text holds no line break or tab, and undoing the escapes
// gives back the text.
void escapedText(const QString &text)
{
    const QString escaped = CommandLine::escapedText(text);
    check(!escaped.contains(QLatin1Char('\n')) && !escaped.contains(QLatin1Char('\r'))
          && !escaped.contains(QLatin1Char('\t')));
    QString restored;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c != QLatin1Char('\\')) {
            restored.append(c);
            continue;
        }
        check(i + 1 < escaped.size());
        const QChar next = escaped.at(++i);
        if (next == QLatin1Char('\\'))
            restored.append(QLatin1Char('\\'));
        else if (next == QLatin1Char('n'))
            restored.append(QLatin1Char('\n'));
        else if (next == QLatin1Char('r'))
            restored.append(QLatin1Char('\r'));
        else if (next == QLatin1Char('t'))
            restored.append(QLatin1Char('\t'));
        else
            check(false);
    }
    check(restored == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.take<uint8_t>();
    const QByteArray rest(reinterpret_cast<const char *>(input.rest()), qsizetype(input.restSize()));
    switch (choice % 4) {
    case 0:
        hexPayload(rest);
        break;
    case 1:
        printOptions(rest);
        break;
    case 2:
        symbologyName(QString::fromUtf8(rest));
        break;
    default:
        escapedText(QString::fromUtf8(rest));
        break;
    }
    return 0;
}
