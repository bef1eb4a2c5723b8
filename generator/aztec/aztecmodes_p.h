// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

// The character modes of Aztec Code and their code values, shifts and latches,
// as given by ISO/IEC 24778:2008 (clause "Data encodation", the table of the Aztec
// Code character set). The greedy encoder in aztecdataencoder.cpp walks them.

#include <QtCore/QtGlobal>

#include <array>

namespace Zebrik::Aztec {

/// Mode numbers; they index every table below.
enum Mode : quint8 {
    NoMode = 0,
    Upper = 1,
    Lower = 2,
    Mixed = 3,
    Punct = 4,
    Digit = 5,
    Binary = 6,
    /// A character that exists in several modes, settled by its neighbours;
    /// its code is the number of the special (0 space, 1 CR, 2 ",", 3 ".").
    Special = 8,
};

/// One character (or character pair) in the mode that will carry it.
struct Entry
{
    quint8 code = 0;
    quint8 mode = NoMode;
};

/// Bits per code, by mode: a code is written in the width of the mode it is
/// read in.
// clang-format off
inline constexpr int ModeBits[] = {
    /* NoMode */ 0, /* Upper */ 5, /* Lower */ 5, /* Mixed */ 5,
    /* Punct */ 5,  /* Digit */ 4, /* Binary */ 8,
};
// clang-format on

struct CharacterCode
{
    quint8 byte;
    quint8 code;
};

// Mixed mode: control characters, @ \ ^ _ ` | ~ and DEL.
// clang-format off
inline constexpr CharacterCode MixedCharacters[] = {
    {1, 2},    {2, 3},    {3, 4},    {4, 5},    {5, 6},    {6, 7},    {7, 8},
    {8, 9},    {9, 10},   {10, 11},  {11, 12},  {12, 13},  {27, 15},  {28, 16},
    {29, 17},  {30, 18},  {31, 19},  {'@', 20}, {'\\', 21}, {'^', 22}, {'_', 23},
    {'`', 24}, {'|', 25}, {'~', 26}, {127, 27},
};
// clang-format on

// Punct mode, single characters (codes 2 to 5 are the pairs, 1 is CR, 17 and
// 19 are the comma and full stop, which are specials).
// clang-format off
inline constexpr CharacterCode PunctCharacters[] = {
    {'!', 6},  {'"', 7},  {'#', 8},  {'$', 9},  {'%', 10}, {'&', 11}, {'\'', 12}, {'(', 13},
    {')', 14}, {'*', 15}, {'+', 16}, {'-', 18}, {'/', 20}, {':', 21}, {';', 22},  {'<', 23},
    {'=', 24}, {'>', 25}, {'?', 26}, {'[', 27}, {']', 28}, {'{', 29}, {'}', 30},
};
// clang-format on

// Characters that exist in more than one mode; the code is the special number.
// clang-format off
inline constexpr CharacterCode SpecialCharacters[] = {
    {' ', 0}, {'\r', 1}, {',', 2}, {'.', 3},
};
// clang-format on

/// Two-byte sequences written as one Punct code.
struct PairCode
{
    quint8 first;
    quint8 second;
    quint8 code;
};
// clang-format off
inline constexpr PairCode PunctPairs[] = {
    {'\r', '\n', 2}, {'.', ' ', 3}, {',', ' ', 4}, {':', ' ', 5},
};
// clang-format on

/// The entry of every byte value: its mode and its code there. Bytes of no
/// text mode (0, 14 … 26 and 128 … 255) are Binary with the byte as code.
inline constexpr std::array<Entry, 256> CharacterEntries = [] {
    std::array<Entry, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[size_t(byte)] = {quint8(byte), Binary};
    for (int i = 0; i < 26; ++i) {
        table[size_t('A' + i)] = {quint8(2 + i), Upper};
        table[size_t('a' + i)] = {quint8(2 + i), Lower};
    }
    for (int i = 0; i < 10; ++i)
        table[size_t('0' + i)] = {quint8(2 + i), Digit};
    for (const CharacterCode &c : MixedCharacters)
        table[c.byte] = {c.code, Mixed};
    for (const CharacterCode &c : PunctCharacters)
        table[c.byte] = {c.code, Punct};
    for (const CharacterCode &c : SpecialCharacters)
        table[c.byte] = {c.code, Special};
    return table;
}();

/// What each special becomes while a mode is current, by [special][mode].
/// The special exists in that mode when the entry's mode is that mode;
/// otherwise the entry is the fallback. NoMode and Binary hold none.
// clang-format off
inline constexpr Entry SpecialEntries[4][7] = {
    // NoMode,    Upper,       Lower,       Mixed,        Punct,        Digit,        Binary
    {{0, NoMode}, {1, Upper},  {1, Lower},  {1, Mixed},   {1, Upper},   {1, Digit},   {0, NoMode}}, // space
    {{0, NoMode}, {1, Punct},  {1, Punct},  {14, Mixed},  {1, Punct},   {1, Punct},   {0, NoMode}}, // CR
    {{0, NoMode}, {17, Punct}, {17, Punct}, {17, Punct},  {17, Punct},  {12, Digit},  {0, NoMode}}, // ,
    {{0, NoMode}, {19, Punct}, {19, Punct}, {19, Punct},  {19, Punct},  {13, Digit},  {0, NoMode}}, // .
};
// clang-format on

/// Single-character excursions that leave the current mode unchanged.
struct Shift
{
    quint8 from;
    quint8 to;
    quint8 code;
};
// clang-format off
inline constexpr Shift Shifts[] = {
    {Upper, Punct, 0}, {Lower, Punct, 0}, {Mixed, Punct, 0},
    {Digit, Punct, 0}, {Lower, Upper, 28}, {Digit, Upper, 15},
};
// clang-format on

/// One step of a mode change, by [from][to]: the code, written in the width
/// of the mode it is issued from, and the mode it reaches. A change that does
/// not reach its target at once continues from the mode reached. Reaching
/// Binary is the Binary Shift (B/S).
struct Latch
{
    quint8 code;
    quint8 reached;
};
// clang-format off
inline constexpr Latch Latches[7][7] = {
    // to: NoMode,   Upper,         Lower,         Mixed,         Punct,         Digit,         Binary
    {{0, NoMode}, {0, NoMode},  {0, NoMode},  {0, NoMode},  {0, NoMode},  {0, NoMode},  {0, NoMode}},  // NoMode
    {{0, NoMode}, {0, NoMode},  {28, Lower},  {29, Mixed},  {29, Mixed},  {30, Digit},  {31, Binary}}, // Upper
    {{0, NoMode}, {30, Digit},  {0, NoMode},  {29, Mixed},  {29, Mixed},  {30, Digit},  {31, Binary}}, // Lower
    {{0, NoMode}, {29, Upper},  {28, Lower},  {0, NoMode},  {30, Punct},  {28, Lower},  {31, Binary}}, // Mixed
    {{0, NoMode}, {31, Upper},  {31, Upper},  {31, Upper},  {0, NoMode},  {31, Upper},  {31, Upper}},  // Punct
    {{0, NoMode}, {14, Upper},  {14, Upper},  {14, Upper},  {14, Upper},  {0, NoMode},  {14, Upper}},  // Digit
    {{0, NoMode}, {0, NoMode},  {0, NoMode},  {0, NoMode},  {0, NoMode},  {0, NoMode},  {0, NoMode}},  // Binary
};
// clang-format on

/// Binary Shift lengths: 1 … 31 in five bits; 32 … 2078 as five zero bits and
/// (length − 31) in eleven bits. Longer runs take several Binary Shifts.
inline constexpr int MaxShortBinaryRun = 31;
inline constexpr int MaxBinaryRun = MaxShortBinaryRun + 2047;

/// FLG(n) (ISO/IEC 24778:2008, 7.3.1.2): the Punct code 0, reached by P/S,
/// then n in three bits and n decimal digits of the ECI number in the width
/// of Digit mode (code = digit + 2). n = 0 would be FNC1, 7 is reserved.
inline constexpr quint8 FlagCode = 0;
inline constexpr int FlagLengthBits = 3;
inline constexpr int MaxFlagDigits = 6;

/// The ECI number of UTF-8 (ECI 000026 in the AIM ECI register).
inline constexpr int Utf8Eci = 26;

} // namespace Zebrik::Aztec
