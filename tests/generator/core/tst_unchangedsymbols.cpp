// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Payloads that every encoder already carried exactly give the very same
// image as before: each row holds the SHA-256 of the image that the encoders
// as of release 0.1.0 (commit a83c1fc) made for it, at the library's default
// settings (black on white, the symbology's own quiet zone, one pixel per
// module). A change in the data encoding, the size choice, the error
// correction or the drawing of any of them shows here, down to one module.

#include <Zebrik/barcode.h>

#include <QtCore/QCryptographicHash>
#include <QtTest/QtTest>

#include <string_view>

using namespace Zebrik;
using namespace std::literals;

namespace {

// Draws a table of known payloads and compares a digest of each image with a stored one. A row is
// turned into a QString or a QByteArray by its Kind, encoded by a new barcode with no settings
// changed, drawn at its minimum size and passed to imageHash(). Kind matters because setData() has
// one overload for text and one for bytes, and the same characters may be encoded differently
// through each. Size and digest are checked one after the other, so a changed symbol size is
// reported as such.
enum Kind { Text, Bytes };

// One payload with the image expected for it. The pointers and the view refer to string literals,
// which live as long as the program, so rows own nothing and can be copied freely.
struct UnchangedRow
{
    BarcodeType type;
    // Needs to be unique within one symbology only, since the test's row name puts the symbology
    // in front of it.
    const char *name;
    // Decides which overload of setData() gets the payload. Bytes must be used for data that is
    // not valid UTF-8, as decoding it to a QString would change it.
    Kind kind;
    // A view with its own length, built from "sv" literals, because several payloads contain zero
    // bytes. As a plain C string, a payload that starts with a zero byte would come out empty.
    std::string_view payload; ///< UTF-8 for Text
    // Keeps long payloads short in the table: 30 copies of the 32-character order text make 960
    // characters. It must be at least 1, or the payload is empty.
    int repeat;               ///< the payload is this many copies
    // In pixels, which are modules here, with the quiet zone counted in. The QR Code for 20 digits
    // has 21 modules and a margin of 4 on both sides, which makes 29; EAN-13 has 95 modules and 9
    // of margin, which makes 104.
    int width;
    // Linear symbols have 1 here, as their minimum size is a single row of pixels. PDF417 is
    // stacked and has a real height, 40 for the shortest text.
    int height;
    // Written as 64 lower-case hexadecimal digits, the form that toHex() gives, because the
    // comparison is exact.
    const char *sha256; ///< of "WxH" and the ARGB32 pixels, row by row
};

// Computed with the library of release 0.1.0 through the same steps as
// imageHash() below.
// clang-format off
const UnchangedRow UnchangedRows[] = {
    // QR Code: libqrencode picks the segments; text is trimmed. (Text beyond
    // ASCII carries the ECI designator of UTF-8 now, so it is not here.)
    {BarcodeType::QRCode, "text with punctuation", Text, "Hello, World!"sv, 1, 33, 33,
     "800b54a5a2ef7323ab2fbbe7741f3e570015fcbfda6268145dfdccf0bb09aa4e"},
    {BarcodeType::QRCode, "digits", Text, "01234567890123456789"sv, 1, 29, 29,
     "8c3c15507473d08b2d41092e5bf64a91ab8373d9a7fd7ec5532bff9f4d6c7837"},
    {BarcodeType::QRCode, "alphanumeric", Text, "HTTP://EXAMPLE.COM/ABC-123 $%*+-./:"sv, 1, 37, 37,
     "dbc26e268ca20cfd13d34862da762885fd26f3f98be3d9b590133ec1c92d3f42"},
    {BarcodeType::QRCode, "lower-case URL", Text, "https://zebrik.example/path?q=1&r=2#top"sv, 1, 41, 41,
     "81782859277c585c5c23e6da976feb82e3db39ee56ce0f6c0616b27354e70dba"},
    {BarcodeType::QRCode, "text with blanks around", Text, "  padded text\t"sv, 1, 29, 29,
     "ce5d6c2e1ab0cd12978ef9ff8e613ea4abe03d9cb4c6f112c9cbf49752384666"},
    {BarcodeType::QRCode, "long mixed text", Text, "Order 4711, shipped 2024-06-30; "sv, 30, 149, 149,
     "e3e0a45ba44cb21d3b4f051ba76b5dbefd55264e71eb97c75865a324ce052ed4"},
    {BarcodeType::QRCode, "plain bytes", Bytes, "plain bytes 123"sv, 1, 33, 33,
     "65228a6bdfbdddfc33662f3d52333dac9b195077a322f17272cf9d229dc24b12"},
    {BarcodeType::QRCode, "bytes with control characters", Bytes, "binary\x00\x01\x7f\xff data"sv, 1, 29, 29,
     "aabc7109979f04bb058f0daf8ab5305c8e3e4f2fe16f8dcfd81e1179f3cf90ee"},
    // Data Matrix: libdmtx; text is trimmed and UTF-8.
    {BarcodeType::DataMatrix, "text with punctuation", Text, "Hello, World!"sv, 1, 22, 22,
     "3ff764b97dc21d7d9900d776427bfd54c8d695e5fed6526fbcf92a8105b51f21"},
    {BarcodeType::DataMatrix, "digits", Text, "12345678901234567890"sv, 1, 20, 20,
     "1f9ec17cdc5a58a585bf782ed0b2811dcd30d3d5b6004f3dc14b4579fcdff0d0"},
    {BarcodeType::DataMatrix, "upper-case text", Text, "DATA MATRIX ECC 200"sv, 1, 22, 22,
     "27a4b89458c84b21f15224fa391b9b00ba957726ba6f748c7301ccc330bca077"},
    {BarcodeType::DataMatrix, "Latin-1 text", Text, "Gr\xc3\xbc\xc3\x9f" "e, caf\xc3\xa9"sv, 1, 24, 24,
     "0919813849d50ee0004b508a45d3c942ff3700ba46dc8fbb4193ca565ffeff8f"},
    {BarcodeType::DataMatrix, "text outside Latin-1", Text, "\xc3\x9cn\xc3\xaf \xe6\x97\xa5\xe6\x9c\xac"sv, 1, 24, 24,
     "a99cd840dfcfa2d2f46a2256891100dee6d340018dfb6bfbe87d5e93ec19f99f"},
    {BarcodeType::DataMatrix, "text with blanks around", Text, "  padded text\t"sv, 1, 20, 20,
     "01b9a4fc3d23c989b154620d098f70f7003fe467b3e1008c022b3e03a7b597ad"},
    {BarcodeType::DataMatrix, "long mixed text", Text, "Order 4711, shipped 2024-06-30; "sv, 20, 92, 92,
     "6c3862b4235af4b08de1ad0214c07e56c8b934419ab4635e9921ee78d80203cb"},
    {BarcodeType::DataMatrix, "ASCII bytes", Bytes, "ascii bytes 123"sv, 1, 22, 22,
     "8bf8496215aa3033e481de78a48f448d8912576eaaaf0435c8a555e7c90e7742"},
    // Aztec Code: the library's own encoder.
    {BarcodeType::Aztec, "single letter", Text, "A"sv, 1, 15, 15,
     "63426b583f85558d791ad6f0848938bd78f34ca925a34709f904a345ffdd3c9d"},
    {BarcodeType::Aztec, "text with punctuation", Text, "Hello, World!"sv, 1, 19, 19,
     "da7cbfe4734149d411b2fcd154d8a27ea68eede41c07c46576f287081e503e08"},
    {BarcodeType::Aztec, "digits", Text, "0123456789012345678901234567890123456789"sv, 1, 19, 19,
     "aaf3bb368ec7b928a1cb8e6ba58eb6b1d9bf7c54e2fe6c6be3148f259fb4178c"},
    {BarcodeType::Aztec, "mixed and punct modes", Text, "Aztec @home_base | ~Tilde^ MiXed\tCASE `q` \\p\x7f 2024-06-30, 12:45. "sv, 1, 27, 27,
     "4092b85c0713b0ea6d192601253e0d4d9613f88398dbf1b7a4e93f1074ce1c62"},
    {BarcodeType::Aztec, "CR LF and full stop pairs", Text, "Line one. Two\r\nThree: four, five. \r\n"sv, 1, 23, 23,
     "94e2d1f96e8283cf472e884527f49b80d7166f963b022178cfa46d3c0828223a"},
    {BarcodeType::Aztec, "Latin-1 text", Text, "Gr\xc3\xbc\xc3\x9f" "e \xc3\xa0 \xc3\xa9t\xc3\xa9: 12,50 \xc2\xa3"sv, 1, 23, 23,
     "4a0ef30f09bf85f4fb789fed580d7194cd33b52a8a29b518896eee2652f50d27"},
    {BarcodeType::Aztec, "text with blanks around", Text, "  padded text\t"sv, 1, 15, 15,
     "713c5e85dbb7df75418a29142796d27c45cb0f813ea1ca86ad162b66e7236719"},
    {BarcodeType::Aztec, "long text, full-range", Text, "Zebrik Aztec benchmark: Order 4711, shipped 2024-06-30. Mixed Case text; "sv, 14, 101, 101,
     "ea2484073a6504ff3380c521dfbf4b7f88215b5bf73fb92c5dccd4742069403b"},
    {BarcodeType::Aztec, "zero bytes, stuffed", Bytes, "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"sv, 1, 31, 31,
     "5683a7c7356d57c6619e08e8d0b647014867e6b62ce2ee6ca20083ff6a796240"},
    {BarcodeType::Aztec, "UTF-8 bytes", Bytes, "\xc3\x9cn\xc3\xaf \xe6\x97\xa5\xe6\x9c\xac"sv, 1, 19, 19,
     "b19b3569eddf2ca459169cb98a4832765a11c021fa34493c7d58e91376447ae2"},
    {BarcodeType::Aztec, "upper case, last word filled with 11 bits", Text, "A"sv, 1577, 113, 113,
     "91ab48077860d5561901e17b9b1636e0956f596a5c7aa803fa368b4146eca495"},
    // Code 39: upper-cased.
    {BarcodeType::Code39, "upper-case letters and digits", Text, "CODE39 0123456789"sv, 1, 266, 1,
     "1a98c8bc8240c2b19d5c8abb8bf4b8871bc93cf433425228cb4ab1c8f222371c"},
    {BarcodeType::Code39, "every data character", Text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%"sv, 1, 604, 1,
     "6b5c3df1eaa9a9b62f118a34b0e3c4bb0f52f97bd1c47987fdc52094f6e345f1"},
    {BarcodeType::Code39, "lower case, upper-cased", Text, "code 39"sv, 1, 136, 1,
     "99d95c2b327b470dfd66045f83fc10d0be209625f275fb5fb82da01f94730dd8"},
    // Code 93: full ASCII.
    {BarcodeType::Code93, "text", Text, "Code 93"sv, 1, 147, 1,
     "3b1463ce2d19e1c778c58554c912325b0cd1b794e23dcdc2f18e44bec458c1d4"},
    {BarcodeType::Code93, "printable ASCII", Text, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"sv, 1, 1380, 1,
     "9512530f5a8642f25a889242d43916ba30a4dcd280d08de3aa2a71d9a95dad6a"},
    {BarcodeType::Code93, "control bytes", Bytes, "\x00\x01\x1f\x7f"sv, 1, 129, 1,
     "efbff7b50d549194e78ebb446a4f62a649a80c5c4eaf6d2aaee4712c27b02ad4"},
    // Code 128: code sets A, B and C.
    {BarcodeType::Code128, "text with punctuation", Text, "Hello, World!"sv, 1, 198, 1,
     "a03f3b4d2b6261c84c60aa1fb317182e22cc30f991ab2c5ebeaac4506345a858"},
    {BarcodeType::Code128, "even digits, code set C", Text, "1234567890123456"sv, 1, 143, 1,
     "9ffd5db1feddb0e4d3de689ffc63694d236220924cb88b68c9cea7f6583dd171"},
    {BarcodeType::Code128, "odd digits", Text, "123456789"sv, 1, 121, 1,
     "4dba527ec1a15138cc062901fca236ec16497cbdd2e16becb08acc6780d1d216"},
    {BarcodeType::Code128, "letters between digit runs", Text, "ABC123456def7890"sv, 1, 209, 1,
     "6e91186957d3109401848c39635783b2b88bf2c7af4b654ec15738a877e28cba"},
    {BarcodeType::Code128, "control characters, code set A", Text, "\tTAB\x01\x02" "CTRL"sv, 1, 165, 1,
     "105122bc4a1f7afeb041d6c881336ab7b1bc83e7b2ab3d84715878f019f7b4e6"},
    {BarcodeType::Code128, "ASCII bytes 0-127", Bytes, "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\x7f"sv, 1, 1430, 1,
     "eec14c0b5dab821ea6a5583cbb1dea0864eec4c9f80ae50a0326c76380d75d5f"},
    // PDF417: the ZXing writer; text as ISO 8859-1.
    {BarcodeType::PDF417, "text with punctuation", Text, "Hello, World!"sv, 1, 107, 40,
     "e47a07b63b26f8fdaa0a101a751a7ede07a4cc3eed72c9d087caf644c11d8e61"},
    {BarcodeType::PDF417, "digits", Text, "12345678901234567890123456789012345678901234"sv, 1, 124, 40,
     "170856353b32543489d2bc630486223329fde2e6f98a5b37eaeb8cd2e99b69b4"},
    {BarcodeType::PDF417, "Latin-1 text", Text, "Gr\xc3\xbc\xc3\x9f" "e, caf\xc3\xa9"sv, 1, 107, 44,
     "b99ae23886b74efe661c10a3497b52e48239f11235a9b6ed08297fa51097f460"},
    {BarcodeType::PDF417, "long mixed text", Text, "Order 4711, shipped 2024-06-30; "sv, 10, 260, 80,
     "bca5fabac76c831d3ce5adae8f08f1b100a93b1f989254e233060bb05f71c5c7"},
    {BarcodeType::PDF417, "bytes", Bytes, "\x00\x01\x80\xff bytes"sv, 1, 107, 48,
     "4b5be74a9d457f2007aefdc02d9092e8b540ccc58e30b638b1beff6d58425f78"},
    // EAN-13, ITF and Codabar: the ZXing writer.
    {BarcodeType::EAN13, "12 digits, check digit added", Text, "400638133393"sv, 1, 104, 1,
     "131623abac302555f360d8f7a18dbc6e1b43798d9173ca3bf53f93a6e78a9f82"},
    {BarcodeType::EAN13, "13 digits", Text, "9780201379624"sv, 1, 104, 1,
     "6ca299b18f0d3eb3e7c3f57c7b2fc2db54bac74fcdda5220cdc5fcb39e0ccf8b"},
    {BarcodeType::ITF, "8 digits", Text, "12345678"sv, 1, 91, 1,
     "58f17ad418ba20d9e53b30b1fa4735c093d5dbbf6e1b7dbddf3e63101d1f4b10"},
    {BarcodeType::ITF, "16 digits", Text, "0123456789012345"sv, 1, 163, 1,
     "17665f4abf072c517150b034157314c88514ef09412fcee2470e4f1bdffe7ccf"},
    {BarcodeType::Codabar, "with start and stop", Text, "A40156B"sv, 1, 81, 1,
     "ea1a9e6ad46ccda46da5673a498174b9f039bcd1c59e768eb4c9c2a9994bb616"},
    {BarcodeType::Codabar, "punctuation", Text, "1234-5678$:/.+"sv, 1, 175, 1,
     "8f10ba61846e9c544af7a5e13298c3e347811c9e9ba44ee1ab6781c8377aacee"},
};
// clang-format on

QByteArray imageHash(const QImage &image)
{
    // Fixes the layout at four bytes a pixel, so the digest does not depend on the format that
    // toImage() happens to return. The bytes are hashed as they lie in memory.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The size goes in first, as text like "29x29", because pixel bytes alone do not tell the
    // shape: a plain white image of 2 x 8 has the same 64 bytes as one of 4 x 4.
    hash.addData(QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()));
    // Going row by row with width * 4 bytes takes in the pixels alone, whatever the distance
    // between scan lines. constScanLine() reads without detaching the image.
    for (int y = 0; y < pixels.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(pixels.constScanLine(y)), pixels.width() * 4));
    return hash.result().toHex();
}

} // namespace

// Qt Test finds the data function by its "_data" suffix and runs the test once for each row it
// adds, so the two names must stay in step.
class tst_UnchangedSymbols : public QObject
{
    Q_OBJECT

private slots:
    void sameImageAsBefore_data();
    void sameImageAsBefore();
};

void tst_UnchangedSymbols::sameImageAsBefore_data()
{
    // The values streamed into a row below must follow this order and have these exact types, and
    // the test fetches them by these names.
    QTest::addColumn<BarcodeType>("type");
    // A QVariant lets one column carry both text and bytes; the type inside it later picks the
    // overload of setData().
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("sha256");

    for (const UnchangedRow &row : UnchangedRows) {
        // The length is passed explicitly so that zero bytes survive. Repeating happens on the raw
        // bytes, before any decoding, so a row is decoded in one piece.
        const QByteArray bytes = QByteArray(row.payload.data(), qsizetype(row.payload.size())).repeated(row.repeat);
        // The row "bytes with control characters" shows why bytes stay undecoded: fromUtf8() would
        // replace its 0xFF with U+FFFD and a different symbol would be drawn.
        const QVariant payload = row.kind == Text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
        // Names such as "digits" occur under several symbologies, so the symbology name goes in
        // front to tell the rows apart. addRow() formats like printf, hence qPrintable().
        QTest::addRow("%s, %s", qPrintable(Barcode::symbologyName(row.type)), row.name)
            << row.type << payload << QSize(row.width, row.height) << QByteArray(row.sha256);
    }
}

void tst_UnchangedSymbols::sameImageAsBefore()
{
    QFETCH(BarcodeType, type);
    QFETCH(QVariant, payload);
    QFETCH(QSize, size);
    QFETCH(QByteArray, sha256);

    std::optional<Barcode> barcode = Barcode::create(type);
    // Stops before the optional is dereferenced if the type cannot be created.
    QVERIFY(barcode);
    // Testing the stored type matters because a QVariant holding bytes also converts to a string,
    // which would quietly send them through the text overload.
    if (payload.typeId() == QMetaType::QString)
        barcode->setData(payload.toString());
    else
        barcode->setData(payload.toByteArray());
    // The minimum size depends on the payload, so it can be asked for only after setData().
    // Drawing at exactly that size gives one pixel per module.
    const QImage image = barcode->toImage(barcode->minimumSize());
    // Tested before the size, so a payload that is refused fails with the barcode's own message
    // and not with a size mismatch.
    QVERIFY2(!image.isNull(), qPrintable(barcode->errorString()));
    // Comes before the digest because it says more: two sizes can be read in the log, whereas two
    // digests tell only that something differs.
    QCOMPARE(image.size(), size);
    // Both sides are hexadecimal text, so a failure prints the new digest in the form used by the
    // table.
    QCOMPARE(imageHash(image), sha256);
}

// The test class is declared in this source file, so the moc code for its slots must be included
// after it.
QTEST_MAIN(tst_UnchangedSymbols)
#include "tst_unchangedsymbols.moc"
