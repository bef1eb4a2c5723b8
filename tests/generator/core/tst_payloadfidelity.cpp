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
    void code128_data();
    void code128();
    void dataMatrix_data();
    void dataMatrix();
    void aztec_data();
    void aztec();
    void qrCode_data();
    void qrCode();
    void pdf417_data();
    void pdf417();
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
    addRefused("Latin-1 bytes",
               QByteArray("A\xe9\xff"
                          "B"),
               QStringLiteral("byte 0xE9 at position 2"));
    addRefused("e acute as text", QStringLiteral("caf\u00e9"), QStringLiteral("\"\u00e9\" (U+00E9) at position 4"));
    addRefused("euro sign, was AB", QStringLiteral("A\u20acB"), QStringLiteral("\"\u20ac\" (U+20AC) at position 2"));
    addRefused("mixed bytes, was ABC-1",
               QByteArray("a*b#c\t-\xe9"
                          "1!"),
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
    addRefused("bytes above 0x7F, was ab",
               QByteArray("a\xe9"
                          "b\xff"),
               QStringLiteral("byte 0xE9 at position 2"));
    addRefused("only a byte above 0x7F, was empty", QByteArray("\xe9"), QStringLiteral("byte 0xE9 at position 1"));
    addRefused("euro sign, was ?", QStringLiteral("\u20ac"), QStringLiteral("\"\u20ac\" (U+20AC) at position 1"));
    addRefused("ideographs after ASCII", QStringLiteral("Zebrik \u65e5\u672c"),
               QStringLiteral("\"\u65e5\" (U+65E5) at position 8"));
}

void tst_PayloadFidelity::code93()
{
    verifyRow(BarcodeType::Code93, ZXing::BarcodeFormat::Code93, ZBar::Reads);
}

void tst_PayloadFidelity::code128_data()
{
    addColumns();
    // Characters from U+0080 to U+00FF used to be left out; they take FNC4
    // now. ZBar 0.23 ignores FNC4 (it reads "hillo" for "h\u00e9llo"), so
    // ZXing alone judges; it returns Code 128 data as Latin-1 text.
    const QString accented = QStringLiteral("\u00e0\u00e9\u00ee\u00f5\u00fc\u00c0\u00c9\u00ce\u00d5\u00dc").repeated(4);
    addExact("e acute, was hllo", QStringLiteral("h\u00e9llo"), QStringLiteral("h\u00e9llo"));
    addExact("umlauts and sharp s", QStringLiteral("\u00c4-\u00d6-\u00dc \u00df"),
             QStringLiteral("\u00c4-\u00d6-\u00dc \u00df"));
    addExact("a run of 40 accented letters", accented, accented);
    addExact("accented runs between ASCII and digits",
             QStringLiteral("Z\u00fcrich 1234567 \u00c5ngstr\u00f6m \u00c6\u00d8\u00c5\u00e6\u00f8\u00e5\u00ff\u00a0 a")
                 + accented + QStringLiteral("12345678"),
             QStringLiteral("Z\u00fcrich 1234567 \u00c5ngstr\u00f6m \u00c6\u00d8\u00c5\u00e6\u00f8\u00e5\u00ff\u00a0 a")
                 + accented + QStringLiteral("12345678"));
    const QByteArray mixedBytes("\x81\x9f"
                                "abc\xe0\xff\x80\x1f"
                                "12345678\xc0\xc1\x82\xe3\xc4\x85\t\x90");
    addExact("extended control characters and lower case", mixedBytes, QString::fromLatin1(mixedBytes));
    addExact("every byte 0-255", allBytes(), QString::fromLatin1(allBytes()));
    addExact("every byte 255-0", reversedBytes(), QString::fromLatin1(reversedBytes()));
    addRefused("euro sign, was ?", QStringLiteral("A\u20acB"), QStringLiteral("\"\u20ac\" (U+20AC) at position 2"));
}

void tst_PayloadFidelity::code128()
{
    verifyRow(BarcodeType::Code128, ZXing::BarcodeFormat::Code128, ZBar::Skip);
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
    addRefused("unpaired low surrogate, was ?", QStringLiteral("ab") + QChar(0xdc00),
               QStringLiteral("U+DC00 at position 3"));
}

void tst_PayloadFidelity::dataMatrix()
{
    verifyRow(BarcodeType::DataMatrix, ZXing::BarcodeFormat::DataMatrix, ZBar::Skip, Dmtx::Reads);
}

void tst_PayloadFidelity::aztec_data()
{
    addColumns();
    // Characters outside Latin-1 used to become '?'; such text is UTF-8
    // behind the ECI designator of UTF-8 now. Latin-1 text and bytes carry
    // no designator. ZBar does not read Aztec Code.
    const QString cjk = QStringLiteral("\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3002\u6f22\u5b57\u3068\u4eee\u540d");
    addExact("umlauts and ideographs, were question marks", QStringLiteral("\u00dcn\u00ef \u65e5\u672c"),
             QStringLiteral("\u00dcn\u00ef \u65e5\u672c"));
    addExact("emoji outside the BMP", QStringLiteral("Zebra \U0001F993 and check \u2713 \U0001F600!"),
             QStringLiteral("Zebra \U0001F993 and check \u2713 \U0001F600!"));
    const QString scripts = QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac, "
                                           "\u0420\u0443\u0441\u0441\u043a\u0438\u0439, "
                                           "\u05e2\u05d1\u05e8\u05d9\u05ea, "
                                           "\u0627\u0644\u0639\u0631\u0628\u064a\u0629, "
                                           "\u0939\u093f\u0928\u094d\u0926\u0940, "
                                           "\ud55c\uad6d\uc5b4 and ASCII 12345");
    addExact("mixed scripts", scripts, scripts);
    addExact("euro sign between digits", QStringLiteral("Total: 12,50 \u20ac"), QStringLiteral("Total: 12,50 \u20ac"));
    addExact("long CJK text", cjk.repeated(40), cjk.repeated(40));
    addExact("Latin-1 text", QStringLiteral("Gr\u00fc\u00dfe \u00e0 \u00e9t\u00e9: 12,50 \u00a3"),
             QStringLiteral("Gr\u00fc\u00dfe \u00e0 \u00e9t\u00e9: 12,50 \u00a3"));
    addExact("UTF-8 bytes stay bytes", QByteArray("\xc3\x9cn\xc3\xaf"), QByteArray("\xc3\x9cn\xc3\xaf"));
    addExact("every byte 0-255", allBytes(), allBytes());
    addRefused("unpaired high surrogate", QStringLiteral("A\u65e5") + QChar(0xd800) + QLatin1Char('B'),
               QStringLiteral("U+D800 at position 3"));
    addRefused("unpaired low surrogate after an emoji", QStringLiteral("\U0001F993") + QChar(0xdc00),
               QStringLiteral("U+DC00 at position 2"));
}

void tst_PayloadFidelity::aztec()
{
    verifyRow(BarcodeType::Aztec, ZXing::BarcodeFormat::Aztec, ZBar::Skip);
}

namespace {

// Text rows that QR Code and PDF417 share: scripts past Latin-1, characters
// outside the BMP, and U+0000 inside the text.
void addUnicodeRows()
{
    addExact("umlauts and ideographs", QStringLiteral("\u00dcn\u00ef \u65e5\u672c"),
             QStringLiteral("\u00dcn\u00ef \u65e5\u672c"));
    addExact("emoji outside the BMP", QStringLiteral("Zebra \U0001F993 and check \u2713"),
             QStringLiteral("Zebra \U0001F993 and check \u2713"));
    addExact(
        "Cyrillic and Greek",
        QStringLiteral("\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"),
        QStringLiteral("\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"));
    addExact("Latin-1 text", QStringLiteral("Gr\u00fc\u00dfe, caf\u00e9"),
             QStringLiteral("Gr\u00fc\u00dfe, caf\u00e9"));
    addExact("U+0000 inside text", QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
             QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    addExact("U+0000 between ideographs", QStringLiteral("\u65e5") + QChar(0) + QStringLiteral("\u672c 12"),
             QStringLiteral("\u65e5") + QChar(0) + QStringLiteral("\u672c 12"));
    addExact("bytes with NUL", QByteArray("a\0b", 3), QByteArray("a\0b", 3));
    addRefused("unpaired high surrogate", QStringLiteral("AB") + QChar(0xd83e), QStringLiteral("U+D83E at position 3"));
}

} // namespace

void tst_PayloadFidelity::qrCode_data()
{
    addColumns();
    // UTF-8 without an ECI reads as Shift JIS in ZBar ("Gr\u00fc\u00dfe" came
    // back as "Gr\uff7c\uff83..."), and U+0000 used to end the text.
    addUnicodeRows();
    // Trimming is QR Code's documented normalisation of text.
    addExact("U+0000 inside trimmed text", QStringLiteral("  a") + QChar(0) + QStringLiteral("b "),
             QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void tst_PayloadFidelity::qrCode()
{
    verifyRow(BarcodeType::QRCode, ZXing::BarcodeFormat::QRCode, ZBar::Reads);
}

void tst_PayloadFidelity::pdf417_data()
{
    addColumns();
    // Text outside Latin-1 used to be refused as "too long" with the ZXing
    // writer's "Unexpected charcode"; it is UTF-8 behind ECI 26 now. ZBar
    // 0.23 finds PDF417 symbols but does not decode them.
    addUnicodeRows();
}

void tst_PayloadFidelity::pdf417()
{
    verifyRow(BarcodeType::PDF417, ZXing::BarcodeFormat::PDF417, ZBar::Skip);
}

QTEST_GUILESS_MAIN(tst_PayloadFidelity)
#include "tst_payloadfidelity.moc"
