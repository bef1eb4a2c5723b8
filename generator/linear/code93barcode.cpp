// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "code93barcode_p.h"

#include "linearsymbolimage_p.h"

#include <core/symbolrow_p.h>

#include <QtCore/QVarLengthArray>
#include <QtCore/QtDebug>

#include <algorithm>
#include <array>

namespace Zebrik {

namespace {

// AIM USS Code 93, symbol character set: the nine modules of each symbol,
// '1' a bar, in the order of the symbol values (which are also the values of
// the check character sums). 43 to 46 are the shift symbols ($), (%), (/) and
// (+); 47 is the start/stop character.
constexpr const char *Code93Modules[48] = {
    "100010100", "101001000", "101000100", "101000010", "100101000", // 0-4
    "100100100", "100100010", "101010000", "100010010", "100001010", // 5-9
    "110101000", "110100100", "110100010", "110010100", "110010010", // A-E
    "110001010", "101101000", "101100100", "101100010", "100110100", // F-J
    "100011010", "101011000", "101001100", "101000110", "100101100", // K-O
    "100010110", "110110100", "110110010", "110101100", "110100110", // P-T
    "110010110", "110011010", "101101100", "101100110", "100110110", // U-Y
    "100111010", "100101110", "111010100", "111010010", "111001010", // Z - . space $
    "101101110", "101110110", "110101110", "100100110", "111011010", // / + % ($) (%)
    "111010110", "100110010", "101011110",                           // (/) (+) start/stop
};
constexpr int StartStopID = 47;

// The characters of the values 0 to 42; a shift symbol is named by the
// character that follows "(" in its name: $ 43, % 44, / 45, + 46.
constexpr char BaseCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr char ShiftCharacters[] = "$%/+";
constexpr int FirstShiftID = 43;

// AIM USS Code 93, full ASCII: each byte from 0x00 to 0x7F as one base
// character, or as a shift symbol followed by a base character ("%U" is
// (%) U).
constexpr const char *FullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", // 0x00
    "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O", // 0x08
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", // 0x10
    "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E", // 0x18
    " ",  "/A", "/B", "/C", "$",  "%",  "/F", "/G", // 0x20
    "/H", "/I", "/J", "+",  "/L", "-",  ".",  "/",  // 0x28
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  // 0x30
    "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J", // 0x38
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  // 0x40
    "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",  // 0x48
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  // 0x50
    "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O", // 0x58
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", // 0x60
    "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O", // 0x68
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", // 0x70
    "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T", // 0x78
};

constexpr int indexIn(const char *characters, char c)
{
    for (int i = 0; characters[i]; ++i) {
        if (characters[i] == c)
            return i;
    }
    return -1;
}

// The one or two symbol values of a byte, -1 where there is no second one.
struct SymbolPair
{
    qint8 first = -1;
    qint8 second = -1;
};

constexpr std::array<SymbolPair, 128> symbolPairs()
{
    std::array<SymbolPair, 128> pairs{};
    for (int byte = 0; byte < 128; ++byte) {
        const char *text = FullAscii[byte];
        if (text[1] == '\0') {
            pairs[byte].first = qint8(indexIn(BaseCharacters, text[0]));
        } else {
            pairs[byte].first = qint8(FirstShiftID + indexIn(ShiftCharacters, text[0]));
            pairs[byte].second = qint8(indexIn(BaseCharacters, text[1]));
        }
    }
    return pairs;
}
constexpr std::array<SymbolPair, 128> SymbolPairs = symbolPairs();

// The modules of each symbol as the low nine bits of a number, the leftmost
// module in bit 8: what rendering paints from.
constexpr std::array<quint16, 48> moduleMasks()
{
    std::array<quint16, 48> masks{};
    for (int id = 0; id < 48; ++id) {
        for (int i = 0; i < 9; ++i)
            masks[id] = quint16(masks[id] << 1 | (Code93Modules[id][i] == '1'));
    }
    return masks;
}
constexpr std::array<quint16, 48> ModuleMasks = moduleMasks();

// Symbol values of the data and the two check characters.
using SymbolIDs = QVarLengthArray<int, 64>;

// The symbol values of the data, each byte through the full-ASCII table;
// the data holds no byte from 0x80 to 0xFF.
SymbolIDs dataIDs(const QByteArray &data)
{
    SymbolIDs ids;
    ids.reserve(2 * data.size() + 2); // room for C and K too
    for (const char byte : data) {
        Q_ASSERT(uchar(byte) < 128);
        const SymbolPair pair = SymbolPairs[uchar(byte)];
        ids.append(pair.first);
        if (pair.second >= 0)
            ids.append(pair.second);
    }
    return ids;
}

// How many symbols dataIDs() makes of @p data, without making them.
qsizetype dataSymbolCount(const QByteArray &data)
{
    qsizetype count = 0;
    for (const char byte : data)
        count += SymbolPairs[uchar(byte) & 0x7f].second >= 0 ? 2 : 1;
    return count;
}

// AIM USS Code 93, check characters: the sum of the values weighted 1, 2, ...
// maxWeight from the right, starting over at 1 after maxWeight, modulo 47.
// C weighs the data with up to 20, K the data and C with up to 15.
int checkCharacter(const SymbolIDs &ids, int maxWeight)
{
    int sum = 0;
    const qsizetype n = ids.size();
    for (qsizetype i = 0; i < n; ++i)
        sum = (sum + ids[i] * int((n - 1 - i) % maxWeight + 1)) % 47;
    return sum;
}

} // namespace

Code93Barcode::Code93Barcode()
    : AbstractBarcodePrivate(Dimensionality::Linear)
{
}

Code93Barcode::~Code93Barcode() = default;

QList<bool> Code93Barcode::sequenceForID(int id)
{
    // Made once: later calls share the lists instead of building new ones.
    static const std::array<QList<bool>, 48> sequences = [] {
        std::array<QList<bool>, 48> result;
        for (int i = 0; i < 48; ++i)
            result[i] = barSequence(Code93Modules[i]);
        return result;
    }();
    if (id < 0 || id > StartStopID) {
        qWarning("Code93Barcode::sequenceForID called with unknown ID");
        return {};
    }
    return sequences[id];
}

QImage Code93Barcode::renderImage()
{
    // Megabytes too long for one image row are refused before encoding.
    const std::optional<QByteArray> latin1 = latin1Payload();
    if (!latin1)
        return QImage();
    const QByteArray &data = *latin1;
    const auto nonAscii = std::find_if(data.cbegin(), data.cend(), [](char byte) { return uchar(byte) >= 128; });
    if (nonAscii != data.cend())
        return refuseCharacter(nonAscii - data.cbegin(), uchar(*nonAscii));
    if (!mayFitSymbolRow(dataSymbolCount(data) + 4, 9)) // with C, K, start and stop
        return refuseTooWide();
    SymbolIDs ids = dataIDs(data);
    ids.append(checkCharacter(ids, 20)); // C
    ids.append(checkCharacter(ids, 15)); // K

    // Start, the symbols, stop, and the one-module termination bar; painted
    // from the module masks, which hold the same modules as sequenceForID().
    const qsizetype moduleCount = 9 * (ids.size() + 2) + 1;
    const QRgb bar = foreground.rgba();
    QImage image = blankLinearSymbol(moduleCount, background.rgba());
    imageQuietZone = LinearImageQuietZone;
    if (image.isNull())
        return refuseTooWide();
    QRgb *pixel = firstModule(image);
    const auto paint = [&pixel, bar](int id) {
        for (int bit = 8; bit >= 0; --bit, ++pixel) {
            if ((ModuleMasks[id] >> bit) & 1)
                *pixel = bar;
        }
    };
    paint(StartStopID);
    for (const int id : std::as_const(ids))
        paint(id);
    paint(StartStopID);
    *pixel = bar; // termination bar
    return image;
}

} // namespace Zebrik
