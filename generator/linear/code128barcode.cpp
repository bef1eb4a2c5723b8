// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "code128barcode_p.h"

#include "linearsymbolimage_p.h"

#include <core/logging_p.h>

#include <QtCore/QVarLengthArray>

#include <limits>

namespace Zebrik {

namespace {

// ISO/IEC 15417, symbol character set: the 11 modules of every symbol value,
// leftmost module first, 1 a bar. Each pattern has three bars and three
// spaces of one to four modules.
constexpr quint16 SymbolPatterns[106] = {
    0b11011001100, 0b11001101100, 0b11001100110, 0b10010011000, // 0-3
    0b10010001100, 0b10001001100, 0b10011001000, 0b10011000100, // 4-7
    0b10001100100, 0b11001001000, 0b11001000100, 0b11000100100, // 8-11
    0b10110011100, 0b10011011100, 0b10011001110, 0b10111001100, // 12-15
    0b10011101100, 0b10011100110, 0b11001110010, 0b11001011100, // 16-19
    0b11001001110, 0b11011100100, 0b11001110100, 0b11101101110, // 20-23
    0b11101001100, 0b11100101100, 0b11100100110, 0b11101100100, // 24-27
    0b11100110100, 0b11100110010, 0b11011011000, 0b11011000110, // 28-31
    0b11000110110, 0b10100011000, 0b10001011000, 0b10001000110, // 32-35
    0b10110001000, 0b10001101000, 0b10001100010, 0b11010001000, // 36-39
    0b11000101000, 0b11000100010, 0b10110111000, 0b10110001110, // 40-43
    0b10001101110, 0b10111011000, 0b10111000110, 0b10001110110, // 44-47
    0b11101110110, 0b11010001110, 0b11000101110, 0b11011101000, // 48-51
    0b11011100010, 0b11011101110, 0b11101011000, 0b11101000110, // 52-55
    0b11100010110, 0b11101101000, 0b11101100010, 0b11100011010, // 56-59
    0b11101111010, 0b11001000010, 0b11110001010, 0b10100110000, // 60-63
    0b10100001100, 0b10010110000, 0b10010000110, 0b10000101100, // 64-67
    0b10000100110, 0b10110010000, 0b10110000100, 0b10011010000, // 68-71
    0b10011000010, 0b10000110100, 0b10000110010, 0b11000010010, // 72-75
    0b11001010000, 0b11110111010, 0b11000010100, 0b10001111010, // 76-79
    0b10100111100, 0b10010111100, 0b10010011110, 0b10111100100, // 80-83
    0b10011110100, 0b10011110010, 0b11110100100, 0b11110010100, // 84-87
    0b11110010010, 0b11011011110, 0b11011110110, 0b11110110110, // 88-91
    0b10101111000, 0b10100011110, 0b10001011110, 0b10111101000, // 92-95
    0b10111100010, 0b11110101000, 0b11110100010, 0b10111011110, // 96-99
    0b10111101110, 0b11101011110, 0b11110101110, 0b11010000100, // 100-103
    0b11010010000, 0b11010011100,                               // 104-105
};

constexpr int SymbolModules = 11;
constexpr int StopModules = 13;
// ISO/IEC 15417: the check symbol is the weighted sum modulo 103.
constexpr int CheckModulus = 103;

using CodeSet = Code128Barcode::CodeSet;
using CodeSetChoice = Code128Barcode::CodeSetChoice;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes are compared as signed 8-bit numbers, so that 0x80 to 0xFF are
// negative: they count as encodable in A and not in B.
bool fitsA(char c)
{
    return qint8(c) <= 95;
}

bool fitsB(char c)
{
    return qint8(c) >= 32;
}

// The number of consecutive bytes from @p position on that @p fits accepts,
// counted up to @p limit.
template<typename Predicate>
int runFrom(const QByteArray &data, int position, Predicate fits, int limit = std::numeric_limits<int>::max())
{
    int end = position;
    while (end < data.size() && end - position < limit && fits(data[end]))
        ++end;
    return end - position;
}

// Six digits choose code set C whatever follows them, so a digit run is
// counted no further: counting whole runs at every position made long digit
// payloads quadratic (minutes for a megabyte).
constexpr int DecisiveDigitRun = 6;

CodeSetChoice enter(CodeSet target, CodeSet current)
{
    static constexpr quint8 StartSymbols[] = {Code128Barcode::StartA, Code128Barcode::StartB, Code128Barcode::StartC};
    static constexpr quint8 CodeSymbols[] = {Code128Barcode::CodeA, Code128Barcode::CodeB, Code128Barcode::CodeC};
    const int index = int(target);
    return {current == CodeSet::None ? StartSymbols[index] : CodeSymbols[index], target};
}

// ISO/IEC 15417:2007, Table 1: the symbol value of ASCII character @p c in
// code set A (control characters at 64 to 95) or B.
int asciiValue(int c, CodeSet codeSet)
{
    return codeSet == CodeSet::A && c < 32 ? c + 64 : c - 32;
}

// The value of the character at @p position in @p codeSet; in C, of the
// digit pair starting there.
int characterValue(const QByteArray &data, int position, CodeSet codeSet)
{
    const int c = uchar(data[position]);
    if (codeSet == CodeSet::C)
        return 10 * (c - '0') + (uchar(data[position + 1]) - '0');
    return asciiValue(c, codeSet);
}

// Start, data, code set and shift symbols, and the check symbol: one value
// each. The stop symbol is not a value; it follows the check symbol.
using SymbolValues = QVarLengthArray<quint8, 64>;

// Appends a symbol value, adds it to the weighted check sum and traces it.
// The sum grows with the square of the length: 32 bits overflow past about
// 9000 symbols, 64 bits hold 400 million, far more than a QImage row shows.
void appendSymbol(SymbolValues &values, int value, qint64 &checkSum, qint64 &weight, const char *kind)
{
    values.append(quint8(value));
    checkSum += weight * value;
    ++weight;
    qCDebug(ZEBRIK_LOG) << kind << value << Code128Barcode::patternFor(value);
}

// ISO/IEC 15417: a byte from 0x80 to 0xFF is written as FNC4 and the
// character of value byte - 128.
bool isExtended(char c)
{
    return qint8(c) < 0;
}

// The code set for the character of value @p c - 128: A for control
// characters, B for lower case, otherwise @p current if it is A or B.
CodeSet extendedCodeSet(char c, CodeSet current)
{
    const int low = uchar(c) & 0x7f;
    if (low < 32)
        return CodeSet::A;
    if (low >= 96)
        return CodeSet::B;
    return current == CodeSet::A ? CodeSet::A : CodeSet::B;
}

// ISO/IEC 15417: FNC4 is symbol value 101 in code set A and 100 in B.
int fnc4(CodeSet codeSet)
{
    return codeSet == CodeSet::A ? Code128Barcode::Fnc4A : Code128Barcode::Fnc4B;
}

// A single FNC4 costs one symbol per extended byte; two FNC4 in a row latch
// extended mode for a run and two more end it, unless the run ends the data.
bool latchesRun(int run, bool reachesEnd)
{
    return run + 2 + (reachesEnd ? 0 : 2) < 2 * run;
}

// The symbol values of the data, the start symbol first, with the weighted
// check sum.
class SymbolWriter
{
public:
    SymbolValues values;
    CodeSet current = CodeSet::None;

    void start(CodeSetChoice choice)
    {
        values.append(choice.symbol);
        qCDebug(ZEBRIK_LOG) << "start symbol:" << int(choice.symbol) << Code128Barcode::patternFor(choice.symbol);
        checkSum = choice.symbol;
        current = choice.codeSet;
    }

    void append(int value, const char *kind) { appendSymbol(values, value, checkSum, weight, kind); }

    // Switches to @p target by a start or a code set symbol where needed.
    void enterCodeSet(CodeSet target)
    {
        if (current == target)
            return;
        if (current == CodeSet::None) {
            start(enter(target, current));
            return;
        }
        append(enter(target, current).symbol, "op symbol:");
        current = target;
    }

    // The run of bytes from 0x80 to 0xFF at @p position; returns its end.
    // Code sets A and B only, latched rather than shifted, so that every
    // FNC4 stands in the code set of its character.
    int appendExtendedRun(const QByteArray &data, int position)
    {
        const int run = runFrom(data, position, isExtended);
        const int end = position + run;
        const bool latch = latchesRun(run, end == data.size());
        for (int i = position; i < end; ++i) {
            enterCodeSet(extendedCodeSet(data[i], current));
            if (!latch)
                append(fnc4(current), "op symbol:");
            else if (i == position) {
                append(fnc4(current), "op symbol:");
                append(fnc4(current), "op symbol:");
            }
            append(asciiValue(uchar(data[i]) & 0x7f, current), "data symbol:");
        }
        if (latch && end < data.size()) {
            append(fnc4(current), "op symbol:");
            append(fnc4(current), "op symbol:");
        }
        return end;
    }

    void finish()
    {
        const int check = int(checkSum % CheckModulus);
        qCDebug(ZEBRIK_LOG) << "checksum:" << checkSum << Code128Barcode::patternFor(check);
        values.append(quint8(check));
    }

private:
    qint64 checkSum = 0;
    qint64 weight = 1;
};

// ISO/IEC 15417: the symbol values of the data in the code sets that
// selectCodeSet() chooses, with the start and the check symbol. Bytes from
// 0x80 to 0xFF take FNC4; data without them never meets that branch.
SymbolValues symbolValues(const QByteArray &data)
{
    SymbolWriter writer;
    if (data.isEmpty())
        return writer.values;
    if (!isExtended(data[0]))
        writer.start(Code128Barcode::selectCodeSet(data, 0, CodeSet::None));

    for (int position = 0; position < data.size();) {
        if (isExtended(data[position])) {
            position = writer.appendExtendedRun(data, position);
            continue;
        }
        const CodeSetChoice choice = Code128Barcode::selectCodeSet(data, position, writer.current);
        if (choice.symbol != Code128Barcode::NoSymbol)
            writer.append(choice.symbol, "op symbol:");
        writer.append(characterValue(data, position, choice.codeSet), "data symbol:");
        if (choice.symbol != Code128Barcode::Shift) // a shift covers exactly one character
            writer.current = choice.codeSet;
        position += writer.current == CodeSet::C ? 2 : 1;
    }

    writer.finish();
    return writer.values;
}

} // namespace

Code128Barcode::Code128Barcode()
    : AbstractBarcodePrivate(Dimensionality::Linear)
{
}

Code128Barcode::~Code128Barcode() = default;

quint16 Code128Barcode::patternFor(int symbolValue)
{
    Q_ASSERT(symbolValue >= 0 && symbolValue < int(std::size(SymbolPatterns)));
    return SymbolPatterns[symbolValue];
}

Code128Barcode::CodeSetChoice Code128Barcode::selectCodeSet(const QByteArray &data, int position, CodeSet current)
{
    const int digits = runFrom(data, position, isDigit, DecisiveDigitRun);
    if (current == CodeSet::C && digits >= 2)
        return {NoSymbol, CodeSet::C};

    // Code set C pays off for long digit runs, shorter ones at the start or
    // the end of the data, and data that is exactly two or four digits.
    const bool runReachesEnd = position + digits == data.size();
    if (digits > 5 || (position == 0 && digits > 3) || (digits > 3 && runReachesEnd)
        || (digits == data.size() && (digits == 2 || digits == 4)))
        return enter(CodeSet::C, current);

    const char c = data[position];
    if (current == CodeSet::B && fitsB(c))
        return {NoSymbol, CodeSet::B};
    if (current == CodeSet::A && fitsA(c))
        return {NoSymbol, CodeSet::A};

    // How far the following characters stay encodable in A and in B decides
    // between a latch and a shift for one character.
    const int runA = runFrom(data, position + 1, fitsA);
    const int runB = runFrom(data, position + 1, fitsB);
    if (current == CodeSet::A)
        return {runB < runA ? quint8(Shift) : quint8(CodeB), CodeSet::B};
    if (current == CodeSet::B)
        return {runA > runB ? quint8(CodeA) : quint8(Shift), CodeSet::A};

    CodeSet target;
    if (!fitsA(c))
        target = CodeSet::B;
    else if (!fitsB(c))
        target = CodeSet::A;
    else
        target = runA <= runB ? CodeSet::B : CodeSet::A;
    return enter(target, current);
}

BitBuffer Code128Barcode::encode(const QByteArray &data)
{
    BitBuffer modules;
    const SymbolValues values = symbolValues(data);
    if (values.isEmpty())
        return modules;
    modules.reserve(SymbolModules * int(values.size()) + StopModules);
    for (const quint8 value : values)
        modules.appendHighFirst(patternFor(value), SymbolModules);
    modules.appendHighFirst(StopPattern, StopModules);
    return modules;
}

QImage Code128Barcode::renderImage()
{
    // The same modules as encode(), painted straight from the patterns rather
    // than bit by bit through a BitBuffer.
    const std::optional<QByteArray> data = latin1Payload();
    if (!data)
        return QImage();
    const SymbolValues values = symbolValues(*data);
    const qsizetype moduleCount = values.isEmpty() ? 0 : SymbolModules * values.size() + StopModules;
    const QRgb bar = foreground.rgb(); // bars are always opaque
    QImage image = blankLinearSymbol(moduleCount, background.rgba());
    imageQuietZone = LinearImageQuietZone;
    if (image.isNull())
        return refuseTooWide();
    if (values.isEmpty())
        return image;
    QRgb *pixel = firstModule(image);
    const auto paint = [&pixel, bar](quint16 pattern, int modules) {
        for (int bit = modules - 1; bit >= 0; --bit, ++pixel) {
            if ((pattern >> bit) & 1)
                *pixel = bar;
        }
    };
    for (const quint8 value : values)
        paint(patternFor(value), SymbolModules);
    paint(StopPattern, StopModules);
    return image;
}

} // namespace Zebrik
