// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Payloads that symbols used to alter without a word (characters dropped,
// replaced by '?', bytes decoded as UTF-8 or trimmed): each table holds, per
// symbology, such payloads and what they give now, either a symbol that the
// readers decode to exactly the payload or a refusal with a null image that
// names the character and its position.

#include "fidelitysupport.h"

#include <QtTest/QtTest>

using namespace Zebrik;
using namespace FidelitySupport;

class tst_PayloadFidelity : public QObject
{
    Q_OBJECT

private slots:
    void code39_data();
    void code39();
    void code93_data();
    void code93();
    void dataMatrix_data();
    void dataMatrix();
};

void tst_PayloadFidelity::code39_data()
{
    addColumns();
    // Upper-casing is Code 39's documented normalisation; everything else
    // without a pattern used to be left out of the symbol.
    addExact("lower case", QStringLiteral("code-39 ok"), QStringLiteral("CODE-39 OK"));
    addRefused("asterisk, was AB", QStringLiteral("A*B"), QStringLiteral("\"*\" (U+002A) at position 2"));
    addRefused("hash and exclamation mark", QStringLiteral("#!"), QStringLiteral("\"#\" (U+0023) at position 1"));
    addRefused("tab", QStringLiteral("A\tB"), QStringLiteral("U+0009 at position 2"));
    addRefused("UTF-8 bytes of e acute", QByteArray("\xc3\xa9"), QStringLiteral("byte 0xC3 at position 1"));
    addRefused("Latin-1 bytes", QByteArray("A\xe9\xff" "B"), QStringLiteral("byte 0xE9 at position 2"));
    addRefused("e acute as text", QStringLiteral("caf\u00e9"), QStringLiteral("\"\u00e9\" (U+00E9) at position 4"));
    addRefused("euro sign, was AB", QStringLiteral("A\u20acB"), QStringLiteral("\"\u20ac\" (U+20AC) at position 2"));
    addRefused("mixed bytes, was ABC-1", QByteArray("a*b#c\t-\xe9" "1!"),
               QStringLiteral("\"*\" (byte 0x2A) at position 2"));
}

void tst_PayloadFidelity::code39()
{
    verifyRow(BarcodeType::Code39, ZXing::BarcodeFormat::Code39, ZBar::Reads);
}

void tst_PayloadFidelity::code93_data()
{
    addColumns();
    addExact("every ASCII byte", asciiBytes(), QString::fromLatin1(asciiBytes()));
    addRefused("umlauts, was n", QStringLiteral("\u00dcn\u00ef"), QStringLiteral("\"\u00dc\" (U+00DC) at position 1"));
    addRefused("bytes above 0x7F, was ab", QByteArray("a\xe9" "b\xff"), QStringLiteral("byte 0xE9 at position 2"));
    addRefused("only a byte above 0x7F, was empty", QByteArray("\xe9"), QStringLiteral("byte 0xE9 at position 1"));
    addRefused("euro sign, was ?", QStringLiteral("\u20ac"), QStringLiteral("\"\u20ac\" (U+20AC) at position 1"));
    addRefused("ideographs after ASCII", QStringLiteral("Zebrik \u65e5\u672c"),
               QStringLiteral("\"\u65e5\" (U+65E5) at position 8"));
}

void tst_PayloadFidelity::code93()
{
    verifyRow(BarcodeType::Code93, ZXing::BarcodeFormat::Code93, ZBar::Reads);
}

void tst_PayloadFidelity::dataMatrix_data()
{
    addColumns();
    // Trimming a text payload is Data Matrix's documented normalisation;
    // byte payloads used to be decoded as UTF-8 and trimmed as well.
    addExact("text is trimmed", QStringLiteral("  padded\t"), QStringLiteral("padded"));
    addExact("bytes keep their blanks", QByteArray("  padded\t"), QByteArray("  padded\t"));
    addExact("invalid UTF-8, was 00 ef bf bd 10 c3 a9", QByteArray("\x00\xff\x10\xc3\xa9", 5),
             QByteArray("\x00\xff\x10\xc3\xa9", 5));
    addExact("Latin-1 bytes", QByteArray("caf\xe9 na\xefve"), QByteArray("caf\xe9 na\xefve"));
    addExact("every byte 0-255", allBytes(), allBytes());
    addExact("blanks only", QByteArray("   "), QByteArray("   "));
}

void tst_PayloadFidelity::dataMatrix()
{
    verifyRow(BarcodeType::DataMatrix, ZXing::BarcodeFormat::DataMatrix, ZBar::Skip, Dmtx::Reads);
}

QTEST_GUILESS_MAIN(tst_PayloadFidelity)
#include "tst_payloadfidelity.moc"
