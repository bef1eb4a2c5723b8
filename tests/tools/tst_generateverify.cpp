// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// `zebrik generate` reads every symbol back before writing it.

#include "toolrun.h"

#include <symbolreader.h>

#include <Zebrik/barcode.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using ZebrikTest::Run;
using ZebrikTest::runTool;

namespace {

// "A" -> "A"; bytes are given as hex with a "hex:" prefix.
bool isHex(const QString &payload)
{
    // The prefix is matched with its case, and no text payload in the rows can start with it, as
    // it would be taken for bytes.
    return payload.startsWith(QLatin1String("hex:"));
}

// Skips the four characters of the prefix: "hex:206120" gives the bytes 20 61 20.
// QByteArray::fromHex() passes over characters that are not hex digits, so a typing error in a row
// changes the bytes without any failure here.
QByteArray hexBytes(const QString &payload)
{
    return QByteArray::fromHex(payload.mid(4).toLatin1());
}

// The payload as the tool takes it on its command line: "hex:41000942" becomes --hex 41000942, and
// any other payload is passed as it is. Callers put the result after their own options.
QStringList payloadArguments(const QString &payload)
{
    return isHex(payload) ? QStringList{"--hex", payload.mid(4)} : QStringList{payload};
}

} // namespace

// Checks what reaches the disk against a second reading by the tests' own ZXing reader, so the
// tool's verdict is never taken on its word. The tests cover payloads that must be written,
// payloads where writing or refusing depends on what the library makes of them, and a symbol too
// short for the reader to check.
class tst_GenerateVerify : public QObject
{
    Q_OBJECT

private slots:
    void faithfulSymbolIsWritten_data();
    void faithfulSymbolIsWritten();
    void neverWritesADifferentSymbol_data();
    void neverWritesADifferentSymbol();
    void unreadableSymbol();
};

void tst_GenerateVerify::faithfulSymbolIsWritten_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("format");       // ZXing::BarcodeFormat
    QTest::addColumn<QString>("text");     // what ZXing reads from the file, for text
    QTest::addColumn<QByteArray>("bytes"); // what ZXing reads from the file, raw

    using F = ZXing::BarcodeFormat;
    // For text, the expected raw bytes are the UTF-8 form of the expected text. Rows where the two
    // differ, or where no text is compared, call QTest::newRow() themselves.
    auto row = [](const char *name, const char *type, const QString &payload, F format, const QString &text) {
        QTest::newRow(name) << type << payload << int(format) << text << text.toUtf8();
    };
    row("QR Code", "qrcode", "Zebrik QR", F::QRCode, "Zebrik QR");
    // The expected text is what the symbol reads, not what was typed: trimmed spaces count as
    // faithful for text in this format, and the tool must still exit with 0.
    row("QR Code trims text", "qrcode", "  spaced  ", F::QRCode, "spaced");
    row("QR Code in UTF-8", "qrcode", "Ünï 日本", F::QRCode, "Ünï 日本");
    row("Data Matrix", "datamatrix", "Zebrik DM", F::DataMatrix, "Zebrik DM");
    row("Data Matrix trims text", "datamatrix", "\tDM ", F::DataMatrix, "DM");
    row("Aztec", "aztec", "Zebrik Aztec", F::Aztec, "Zebrik Aztec");
    // Unlike the QR Code and Data Matrix rows, the spaces around the text have to survive.
    row("Aztec keeps spaces", "aztec", " A ", F::Aztec, " A ");
    row("Code 39", "code39", "CODE-39 $/+%", F::Code39, "CODE-39 $/+%");
    row("Code 39 upper-cases", "code39", "zebrik", F::Code39, "ZEBRIK");
    row("Code 93", "code93", "Code 93 full ASCII!", F::Code93, "Code 93 full ASCII!");
    row("Code 128", "code128", "Code 128 [x]", F::Code128, "Code 128 [x]");
    row("PDF417", "pdf417", "Zebrik PDF417", F::PDF417, "Zebrik PDF417");
    // Twelve digits go in and thirteen come out: the weighted sum of 400638133393 is 89, so the
    // check digit is 1. The next row passes all thirteen and must give the same symbol content.
    row("EAN-13 adds its check digit", "ean13", "400638133393", F::EAN13, "4006381333931");
    row("EAN-13 with its check digit", "ean13", "4006381333931", F::EAN13, "4006381333931");
    row("ITF", "itf", "12345670", F::ITF, "12345670");
    row("Codabar", "codabar", "31117013206375", F::Codabar, "31117013206375");
    // A and B only mark the start and the end, so the reader returns just the digits between them.
    row("Codabar start and stop characters", "codabar", "A40156B", F::Codabar, "40156");
    // Bytes the reader shows as text in a character set of its guess: read
    // back they still give the same bytes.
    QTest::newRow("QR Code bytes read as Shift_JIS")
        << "qrcode"
        << "hex:93fa967b" << int(F::QRCode) << QString::fromUtf8("日本") << QByteArray("\x93\xfa\x96\x7b");
    // The null text means that only the bytes are compared. The length 3 is needed because the
    // first byte is zero and would otherwise end the literal at once.
    QTest::newRow("QR Code control bytes")
        << "qrcode"
        << "hex:00ff10" << int(F::QRCode) << QString() << QByteArray("\x00\xff\x10", 3);
    QTest::newRow("PDF417 bytes") << "pdf417"
                                  << "hex:e974e9" << int(F::PDF417) << QString() << QByteArray("\xe9t\xe9");
    // The explicit length keeps the zero byte in the second place; without it the expected value
    // would be just "A".
    QTest::newRow("Code 128 bytes with control characters")
        << "code128"
        << "hex:41000942" << int(F::Code128) << QString() << QByteArray("A\0\tB", 4);
}

// Generates one symbol into a new folder, expects a silent success, then reads the image file back
// and compares it with the row.
void tst_GenerateVerify::faithfulSymbolIsWritten()
{
    QFETCH(QString, type);
    QFETCH(QString, payload);
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("symbol.png"));
    const Run run = runTool(QStringList{"generate", "--type", type, "--output", output} + payloadArguments(payload));
    // Checked with QVERIFY2 so that a failure shows the tool's own message and not just two
    // numbers.
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    // A successful run prints nothing to standard error, not even a note that the payload was
    // trimmed or upper-cased.
    QCOMPARE(run.standardError, QString());

    // The reader works on the saved file, so faults in writing the image are caught as well as
    // faults in encoding. The format was stored as an int in the row and is cast back here.
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(QImage(output), ZXing::BarcodeFormat(format));
    QVERIFY(reading.valid);
    QCOMPARE(reading.bytes, bytes);
    // A null text skips the comparison, while an empty but non-null one would still be compared.
    if (!text.isNull())
        QCOMPARE(reading.text, text);
}

void tst_GenerateVerify::neverWritesADifferentSymbol_data()
{
    // Each row names its type twice: as the enum value for the library call and as the word for
    // the tool's --type option. The two must agree, or the library's symbol and the tool's would
    // not be comparable.
    QTest::addColumn<Zebrik::BarcodeType>("type");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("format");

    using Zebrik::BarcodeType;
    using F = ZXing::BarcodeFormat;
    // Payloads that the encoders have changed without a word: characters
    // dropped or replaced, bytes decoded as UTF-8 or trimmed.
    QTest::newRow("Code 128, Latin-1 letters") << BarcodeType::Code128 << "code128"
                                               << "héllo" << int(F::Code128);
    QTest::newRow("Code 128, outside Latin-1") << BarcodeType::Code128 << "code128"
                                               << "A€B" << int(F::Code128);
    QTest::newRow("Code 39, a character without a pattern") << BarcodeType::Code39 << "code39"
                                                            << "A*B" << int(F::Code39);
    QTest::newRow("Code 93, outside ASCII") << BarcodeType::Code93 << "code93"
                                            << "Ünï" << int(F::Code93);
    QTest::newRow("Aztec, outside Latin-1") << BarcodeType::Aztec << "aztec"
                                            << "Ünï 日本" << int(F::Aztec);
    // ff can occur nowhere in UTF-8, while c3 a9 at the end is a valid sequence, so decoding these
    // bytes as UTF-8 cannot keep them all.
    QTest::newRow("Data Matrix, bytes that are not UTF-8") << BarcodeType::DataMatrix << "datamatrix"
                                                           << "hex:00ff10c3a9" << int(F::DataMatrix);
    // The bytes 20 61 20 are a letter between two spaces; trimming them would leave 61 alone.
    QTest::newRow("Data Matrix, bytes with spaces around") << BarcodeType::DataMatrix << "datamatrix"
                                                           << "hex:206120" << int(F::DataMatrix);
}

// Whatever the encoders do with these payloads, the tool writes a symbol
// that reads the payload exactly, or writes nothing and says why. When the
// library's own symbol reads differently, the tool must say what it reads.
void tst_GenerateVerify::neverWritesADifferentSymbol()
{
    QFETCH(Zebrik::BarcodeType, type);
    QFETCH(QString, typeName);
    QFETCH(QString, payload);
    QFETCH(int, format);

    // The library's symbol, read by the tests' own ZXing reader.
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    // create() returns an optional, which must hold a value before it is dereferenced below.
    QVERIFY(barcode);
    // The argument type selects the overload: a QByteArray is set as bytes, a QString as text.
    if (isHex(payload))
        barcode->setData(hexBytes(payload));
    else
        barcode->setData(payload);
    // An empty minimum size is taken as no symbol, and the image then stays null. Otherwise the
    // symbol is drawn at twice its minimum size in both directions.
    const QSizeF minimum = barcode->minimumSize();
    const QImage symbol = minimum.isEmpty() ? QImage() : barcode->toImage(minimum * 2);
    // A null image is not passed to the reader; a default Reading takes its place.
    const ZebrikTest::Reading libraryReading =
        symbol.isNull() ? ZebrikTest::Reading() : ZebrikTest::readSymbol(symbol, ZXing::BarcodeFormat(format));
    // Bytes are compared with bytes and text with text, with no allowance for trimming or changed
    // case, so a symbol that reads "a" for " a " does not count as exact.
    const bool libraryIsExact = libraryReading.valid
        && (isHex(payload) ? libraryReading.bytes == hexBytes(payload) : libraryReading.text == payload);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("symbol.png"));
    const Run run =
        runTool(QStringList{"generate", "--type", typeName, "--output", output} + payloadArguments(payload));

    // Success is accepted only if the library's symbol was exact and the written file reads the
    // payload too. The row ends here, as the checks below concern refusals.
    if (run.exitCode == 0) {
        QVERIFY2(libraryIsExact, "written, though the library's symbol does not read the payload");
        const ZebrikTest::Reading reading = ZebrikTest::readSymbol(QImage(output), ZXing::BarcodeFormat(format));
        QVERIFY(reading.valid);
        if (isHex(payload))
            QCOMPARE(reading.bytes, hexBytes(payload));
        else
            QCOMPARE(reading.text, payload);
        return;
    }
    QCOMPARE(run.exitCode, 1);
    // A refusal must leave the folder empty, hidden files included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // Together with the check in the branch above, this ties the exit code to the library's
    // reading both ways: an exact symbol must be written, and any other must be refused.
    QVERIFY2(!libraryIsExact, qPrintable(run.standardError));
    if (libraryReading.valid) {
        // The read-back names what the symbol would say and what was asked.
        const QString asked = isHex(payload)
            ? QLatin1String("bytes ") + QString::fromLatin1(hexBytes(payload).toHex(' '))
            : QLatin1Char('"') + payload + QLatin1Char('"');
        // Passing both values to one arg() call replaces them in a single pass, so a percent sign
        // with a digit inside the reading cannot be mistaken for a placeholder.
        const QString saidText = QStringLiteral("the symbol would read \"%1\", not %2").arg(libraryReading.text, asked);
        // For hex:206120 read back as 61 this gives "the symbol would read bytes 61, not bytes 20
        // 61 20".
        const QString saidBytes = QStringLiteral("the symbol would read bytes %1, not %2")
                                      .arg(QString::fromLatin1(libraryReading.bytes.toHex(' ')), asked);
        // Either form will do, because the test does not fix when the tool shows a reading as text
        // and when as bytes.
        QVERIFY2(run.standardError.contains(saidText) || run.standardError.contains(saidBytes),
                 qPrintable(run.standardError));
    } else {
        // Refused by the library: the tool says so, not what it would read.
        QVERIFY2(!run.standardError.contains(QLatin1String("would read")), qPrintable(run.standardError));
    }
}

void tst_GenerateVerify::unreadableSymbol()
{
    // zxing-cpp 1.4 reads no ITF of fewer than six digits: the symbol cannot
    // be checked, so it is written only on request.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("symbol.png"));
    // Four digits are an even number, so ITF itself allows them; it is the read-back that stops
    // this run.
    const Run checked = runTool({"generate", "--type", "itf", "--output", output, "1234"});
    QCOMPARE(checked.exitCode, 1);
    QVERIFY2(checked.standardError.contains(
                 QLatin1String("could not be read back: the reader takes ITF of 6 digits or more")),
             qPrintable(checked.standardError));
    // The message has to name the option that gets the symbol written all the same.
    QVERIFY(checked.standardError.contains(QLatin1String("--no-verify")));
    // The second run uses the same path, so its result proves something only if no file is there
    // yet.
    QVERIFY(!QFile::exists(output));

    // The same payload without the check. Only a loadable image is asked for, since the reader
    // could not confirm its content.
    const Run unchecked = runTool({"generate", "--type", "itf", "--no-verify", "--output", output, "1234"});
    QCOMPARE(unchecked.exitCode, 0);
    QVERIFY(!QImage(output).isNull());
}

QTEST_GUILESS_MAIN(tst_GenerateVerify)
#include "tst_generateverify.moc"
