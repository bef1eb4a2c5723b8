// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "code39barcode_p.h"

#include "linearsymbolimage_p.h"

#include <core/symbolrow_p.h>

#include <QtCore/QChar>

#include <algorithm>
#include <array>

namespace Zebrik {

namespace {

// ISO/IEC 16388, symbol character encodation: the nine elements of every
// character in drawing order (bar, space, bar, ...), '1' a wide element.
// Every pattern has exactly three wide elements.
struct Code39Character
{
    char character;
    const char *elements;
};

// clang-format off
constexpr Code39Character Code39Characters[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};
// clang-format on
constexpr int DataCharacterCount = int(std::size(Code39Characters));
static_assert(DataCharacterCount == 43);

// ISO/IEC 16388: the start/stop character, drawn as '*' in the human
// readable text; it is never a data character.
constexpr const char *StartStopElements = "010010100";

// The index into Code39Characters of every byte that is a data character,
// -1 for all the others.
constexpr std::array<qint8, 256> characterIndexByByte()
{
    std::array<qint8, 256> index{};
    for (qint8 &entry : index)
        entry = -1;
    for (int i = 0; i < DataCharacterCount; ++i)
        index[uchar(Code39Characters[i].character)] = qint8(i);
    return index;
}
constexpr std::array<qint8, 256> CharacterIndexByByte = characterIndexByByte();

// The element sequences as bools, made once with barSequence().
const QList<bool> &elementsOf(int index)
{
    static const std::array<QList<bool>, DataCharacterCount + 1> sequences = [] {
        std::array<QList<bool>, DataCharacterCount + 1> result;
        for (int i = 0; i < DataCharacterCount; ++i)
            result[i] = barSequence(Code39Characters[i].elements);
        result[DataCharacterCount] = barSequence(StartStopElements);
        return result;
    }();
    return sequences[index];
}

const QList<bool> &startStopElements()
{
    return elementsOf(DataCharacterCount);
}

// The character's index in Code39Characters after upper-casing, or -1.
int characterIndex(char byte)
{
    const QChar upper = QChar::fromLatin1(byte).toUpper();
    return upper.unicode() < 256 ? CharacterIndexByByte[upper.unicode()] : -1;
}

// The symbol as a sequence of elements, left to right: even indices are bars,
// odd ones spaces; true is a wide element.
QList<bool> elementSequence(const QByteArray &data)
{
    QList<bool> elements;
    elements.reserve((data.size() + 2) * 10);
    elements.append(startStopElements());
    elements.append(false); // inter-character gap
    for (const char byte : data) {
        const int index = characterIndex(byte);
        Q_ASSERT(index >= 0); // renderImage() refuses characters without a pattern
        elements.append(elementsOf(index));
        elements.append(false);
    }
    elements.append(startStopElements());
    return elements;
}

} // namespace

Code39Barcode::Code39Barcode()
    : AbstractBarcodePrivate(Dimensionality::Linear)
{
}

Code39Barcode::~Code39Barcode() = default;

QImage Code39Barcode::renderImage()
{
    // Each byte with a pattern becomes a 12-module character and a gap;
    // megabytes too long for one image row are refused before encoding.
    const std::optional<QByteArray> data = latin1Payload();
    if (!data)
        return QImage();
    const auto unencodable =
        std::find_if(data->cbegin(), data->cend(), [](char byte) { return characterIndex(byte) < 0; });
    if (unencodable != data->cend())
        return refuseCharacter(unencodable - data->cbegin(), uchar(*unencodable));
    if (!mayFitSymbolRow(data->size(), 13))
        return refuseTooWide();
    const QList<bool> elements = elementSequence(*data);
    const qsizetype wideCount = elements.count(true);
    // Narrow elements are one pixel, wide ones two: every character is 12
    // pixels wide and every gap one, so n characters make 13 n + 25 pixels.
    const qsizetype width = elements.size() + wideCount;

    const QRgb bar = foreground.rgba();
    const QRgb space = background.rgba();
    QImage image = blankLinearSymbol(width, space);
    imageQuietZone = LinearImageQuietZone;
    if (image.isNull())
        return refuseTooWide();
    QRgb *pixel = firstModule(image);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QRgb color = i % 2 == 0 ? bar : space;
        *pixel++ = color;
        if (elements[i])
            *pixel++ = color;
    }
    return image;
}

} // namespace Zebrik
