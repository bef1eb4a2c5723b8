// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Barcode::error() and errorString(): every refusal names its cause with the
// specifics a user needs to mend the payload or the size.

#include <Zebrik/barcode.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace Zebrik;

// Checks what a barcode reports after refusing a payload or a size, and that the report clears
// once the cause is gone. Most tests build a symbol through makeBarcode(), then query error() and
// errorString() and compare them with exact text or a fragment. Table-driven tests take their rows
// from the matching _data slot, and the metatype declarations let the two enums travel through
// those tables. Refusals for characters and excess length also log a warning, so the expected
// message is registered before the call that triggers it.
Q_DECLARE_METATYPE(Zebrik::BarcodeType)
Q_DECLARE_METATYPE(Zebrik::BarcodeError)

namespace {

// Hands the payload over as bytes or as text, following the type held in the variant. The
// difference shows in the messages: the byte 0xE9 is reported as "byte 0xE9", a text character by
// its code point.
Barcode makeBarcode(BarcodeType type, const QVariant &payload)
{
    std::optional<Barcode> barcode = Barcode::create(type);
    // Q_ASSERT is compiled out of release builds, so callers must pass only types that the factory
    // supports.
    Q_ASSERT(barcode);
    if (payload.metaType().id() == QMetaType::QByteArray)
        barcode->setData(payload.toByteArray());
    else
        barcode->setData(payload.toString());
    // Moves the Barcode out of the local optional. A plain "return *barcode" would ask for a copy,
    // because the implicit move on return covers the optional but not its content.
    return std::move(*barcode);
}

} // namespace

// Qt Test runs each _data slot before the test of the same name, so the two must be renamed
// together.
class tst_BarcodeError : public QObject
{
    Q_OBJECT

private slots:
    void payloadRefusals_data();
    void payloadRefusals();
    void sizeRefusals();
    void errorFollowsThePayload();
    void characterDescriptions();
    void symbologyNames();
    void refusalsNameTheSymbology_data();
    void refusalsNameTheSymbology();
};

void tst_BarcodeError::payloadRefusals_data()
{
    // Each row streams its values in this column order and with exactly these types, hence the
    // explicit QVariant and QString conversions below.
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<BarcodeError>("error");
    // A part of errorString() that carries the specifics.
    QTest::addColumn<QString>("reason");
    // What the "ox.zebrik" warning must contain; empty when nothing is logged.
    QTest::addColumn<QString>("logged");

    using T = BarcodeType;
    using E = BarcodeError;
    // A null QString inside a QVariant still has the QString type, so makeBarcode() takes the text
    // branch here and the bytes branch in the next row.
    QTest::newRow("empty text") << T::QRCode << QVariant(QString()) << E::EmptyData
                                << QStringLiteral("the payload is empty") << QString();
    QTest::newRow("empty bytes") << T::Code128 << QVariant(QByteArray()) << E::EmptyData
                                 << QStringLiteral("the payload is empty") << QString();

    // One digit past the limit of 7089, so the row fails if the boundary shifts upwards.
    const QString qrDigits(7090, QLatin1Char('7'));
    QTest::newRow("QR Code, 7090 digits") << T::QRCode << QVariant(qrDigits) << E::DataTooLong
                                          << QStringLiteral("holds 7089 digits") << QStringLiteral("7089 digits");
    QTest::newRow("QR Code, 2954 control bytes") << T::QRCode << QVariant(QByteArray(2954, '\x1b')) << E::DataTooLong
                                                 << QStringLiteral("2953 bytes") << QStringLiteral("2953 bytes");
    // 1476 accented letters of two bytes each plus one "x" make 2 x 1476 + 1 = 2953 bytes. That
    // many raw bytes would fit, but the ECI designator lowers the limit for this text to 2952.
    QTest::newRow("QR Code, 2953 bytes of UTF-8 text")
        << T::QRCode << QVariant(QString(1476, QChar(0xe9)) + QLatin1Char('x')) << E::DataTooLong
        << QStringLiteral("holds 2952 bytes of UTF-8 text after its ECI designator") << QStringLiteral("2952 bytes");
    QTest::newRow("Data Matrix, 1201 characters")
        << T::DataMatrix << QVariant(QString(1201, QLatin1Char('a'))) << E::DataTooLong
        << QStringLiteral("at most 1200 characters") << QStringLiteral("1200");
    // Exactly 1200 characters pass the count limit tested above, so this refusal has to come from
    // the codeword capacity.
    QTest::newRow("Data Matrix, 1200 accented letters")
        << T::DataMatrix << QVariant(QString(1200, QChar(0xe9))) << E::DataTooLong
        << QStringLiteral("144 x 144, holds 1558 data codewords") << QStringLiteral("1558");
    // The error text and the logged warning are worded differently here, which is why reason and
    // logged are separate columns.
    QTest::newRow("Aztec Code, 3000 bytes 0xFF")
        << T::Aztec << QVariant(QByteArray(3000, '\xff')) << E::DataTooLong << QStringLiteral("holds at most 15375")
        << QStringLiteral("data too large for Aztec code");
    QTest::newRow("PDF417, 2711 digits") << T::PDF417 << QVariant(QString(2711, QLatin1Char('1'))) << E::DataTooLong
                                         << QStringLiteral("more than 2710 characters") << QStringLiteral("2710");

    QTest::newRow("Code 39, asterisk") << T::Code39 << QVariant(QStringLiteral("A*B")) << E::InvalidCharacter
                                       << QStringLiteral("Code 39 cannot encode \"*\" (U+002A) at position 2")
                                       << QStringLiteral("\"*\" (U+002A) at position 2");
    // Positions count from 1. The lower-case letters are not reported, as Code 39 text is
    // upper-cased, so the ideograph in third place is the first offender.
    QTest::newRow("Code 39, ideograph") << T::Code39 << QVariant(QStringLiteral("ab日")) << E::InvalidCharacter
                                        << QStringLiteral("\"日\" (U+65E5) at position 3") << QStringLiteral("U+65E5");
    QTest::newRow("Code 39, byte 0xE9") << T::Code39 << QVariant(QByteArray("AB\xe9")) << E::InvalidCharacter
                                        << QStringLiteral("byte 0xE9 at position 3") << QStringLiteral("0xE9");
    QTest::newRow("Code 93, umlaut") << T::Code93 << QVariant(QStringLiteral("Ünï")) << E::InvalidCharacter
                                     << QStringLiteral("Code 93 cannot encode \"Ü\" (U+00DC) at position 1")
                                     << QStringLiteral("U+00DC");
    // These bytes are the UTF-8 form of an accented letter, but a byte payload is not decoded: the
    // first offending byte is named by itself.
    QTest::newRow("Code 93, byte 0xC3") << T::Code93 << QVariant(QByteArray("A\xc3\xa9")) << E::InvalidCharacter
                                        << QStringLiteral("byte 0xC3 at position 2") << QStringLiteral("0xC3");
    // The emoji takes two UTF-16 units in a QString, yet it must be reported as one code point,
    // not as a lone surrogate.
    QTest::newRow("Code 128, emoji") << T::Code128 << QVariant(QStringLiteral("a\U0001F600b")) << E::InvalidCharacter
                                     << QStringLiteral("(U+1F600) at position 2") << QStringLiteral("U+1F600");
    QTest::newRow("Code 128, euro sign after a pair")
        << T::Code128 << QVariant(QStringLiteral("\U0001F600€")) << E::InvalidCharacter
        << QStringLiteral("(U+1F600) at position 1") << QStringLiteral("position 1");

    // The weights 1 and 3 alternate over 590123412345 and give the sum 83; 7 more reach 90, so the
    // check digit is 7 and the final 8 is wrong.
    QTest::newRow("EAN-13, wrong check digit")
        << T::EAN13 << QVariant(QStringLiteral("5901234123458")) << E::InvalidCheckDigit
        << QStringLiteral("the EAN-13 check digit of 590123412345 is 7, not 8") << QStringLiteral("is 7, not 8");
    // Twelve characters is an accepted length, so only the letter can cause the refusal.
    QTest::newRow("EAN-13, letter") << T::EAN13 << QVariant(QStringLiteral("59012341234A")) << E::InvalidCharacter
                                    << QStringLiteral("\"A\" (U+0041) at position 12") << QStringLiteral("position 12");
    QTest::newRow("EAN-13, five digits") << T::EAN13 << QVariant(QStringLiteral("12345")) << E::InvalidData
                                         << QStringLiteral("12 digits, or 13 with the check digit, not 5")
                                         << QStringLiteral("not 5");
    QTest::newRow("ITF, odd count") << T::ITF << QVariant(QStringLiteral("123")) << E::InvalidData
                                    << QStringLiteral("even number of digits, not 3") << QStringLiteral("not 3");
    QTest::newRow("ITF, letter") << T::ITF << QVariant(QStringLiteral("12a4")) << E::InvalidCharacter
                                 << QStringLiteral("\"a\" (U+0061) at position 3") << QStringLiteral("position 3");
    QTest::newRow("Codabar, hash") << T::Codabar << QVariant(QStringLiteral("A12#4A")) << E::InvalidCharacter
                                   << QStringLiteral("\"#\" (U+0023) at position 4") << QStringLiteral("position 4");
}

void tst_BarcodeError::payloadRefusals()
{
    QFETCH(BarcodeType, type);
    QFETCH(QVariant, payload);
    QFETCH(BarcodeError, error);
    QFETCH(QString, reason);
    QFETCH(QString, logged);

    Barcode barcode = makeBarcode(type, payload);
    // A registered message that never arrives fails the test, so rows that log nothing must skip
    // this. The text is escaped because it holds characters such as "*", "(" and "+".
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    QCOMPARE(barcode.error(), error);
    QVERIFY2(barcode.errorString().contains(reason), qPrintable(barcode.errorString()));
    // The size is generous, so the null image comes from the payload. The last comparison then
    // checks that neither this call nor minimumSize() replaced the original error.
    QVERIFY(barcode.toImage(QSizeF(4000, 4000)).isNull());
    QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
    QCOMPARE(barcode.error(), error);
}

void tst_BarcodeError::sizeRefusals()
{
    Barcode barcode = makeBarcode(BarcodeType::QRCode, QStringLiteral("HELLO"));
    QCOMPARE(barcode.error(), BarcodeError::NoError);
    QVERIFY(barcode.errorString().isEmpty());
    // Version 1 has 21 modules per side, and 21 + 2 x 4 = 29.
    const QSizeF minimum = barcode.minimumSize();
    QCOMPARE(minimum, QSizeF(29, 29)); // version 1 and a four-module quiet zone

    // Only the width falls short, by one pixel; the height is ample.
    QVERIFY(barcode.toImage(QSizeF(28, 100)).isNull());
    QCOMPARE(barcode.error(), BarcodeError::SizeTooSmall);
    QCOMPARE(barcode.errorString(),
             QStringLiteral("the size 28 x 100 is smaller than the symbol's minimum size, 29 x 29 pixels"));

    // The exact minimum is accepted, and a successful image clears the earlier size error.
    QVERIFY(!barcode.toImage(QSizeF(29, 29)).isNull());
    QCOMPARE(barcode.error(), BarcodeError::NoError);

    // 29 x 18000 = 522000 pixels per side: over 2^28 pixels in all.
    QVERIFY(barcode.toImage(QSizeF(522000, 522000)).isNull());
    QCOMPARE(barcode.error(), BarcodeError::ImageTooLarge);
    QCOMPARE(
        barcode.errorString(),
        QStringLiteral("an image of 522000 x 522000 pixels would exceed the largest image made, 268435456 pixels"));

    // A new colour is a new symbol: the refusal of the old request is gone.
    barcode.setForegroundColor(Qt::darkBlue);
    QCOMPARE(barcode.error(), BarcodeError::NoError);
}

// Takes one object through a refused, an accepted and an empty payload, so an error kept from an
// earlier payload would show.
void tst_BarcodeError::errorFollowsThePayload()
{
    Barcode barcode = makeBarcode(BarcodeType::Code39, QStringLiteral("A*B"));
    // The plain string form must match the whole message, unlike the regular expressions used for
    // the table rows.
    QTest::ignoreMessage(QtWarningMsg, "Code 39 cannot encode \"*\" (U+002A) at position 2");
    QCOMPARE(barcode.error(), BarcodeError::InvalidCharacter);
    barcode.setData(QStringLiteral("a-b")); // upper-cased, encodable
    QCOMPARE(barcode.error(), BarcodeError::NoError);
    QVERIFY(barcode.errorString().isEmpty());
    QVERIFY(!barcode.toImage(barcode.minimumSize()).isNull());
    barcode.setData(QByteArray());
    QCOMPARE(barcode.error(), BarcodeError::EmptyData);

    // The error travels with the symbol, while the moved-from object reports no error and an empty
    // string.
    Barcode moved = std::move(barcode);
    QCOMPARE(barcode.error(), BarcodeError::NoError); // NOLINT(bugprone-use-after-move): documented
    QVERIFY(barcode.errorString().isEmpty());
    QCOMPARE(moved.error(), BarcodeError::EmptyData);
}

void tst_BarcodeError::characterDescriptions()
{
    // Control characters and spaces are named by their code point only, so
    // that a message never carries a raw control character.
    Barcode tab = makeBarcode(BarcodeType::Code39, QStringLiteral("A\tB"));
    QTest::ignoreMessage(QtWarningMsg, "Code 39 cannot encode U+0009 at position 2");
    // errorString() is the first query on this object, so it must find the error itself without a
    // prior call to error().
    QCOMPARE(tab.errorString(), QStringLiteral("Code 39 cannot encode U+0009 at position 2"));
    Barcode nbsp = makeBarcode(BarcodeType::Code93, QStringLiteral("A\u00a0"));
    QTest::ignoreMessage(QtWarningMsg, "Code 93 cannot encode U+00A0 at position 2");
    QCOMPARE(nbsp.error(), BarcodeError::InvalidCharacter);
    // A printable byte is shown both quoted and by value, where the same character in text is
    // given as U+002A.
    Barcode byte = makeBarcode(BarcodeType::Code39, QByteArray("*"));
    QTest::ignoreMessage(QtWarningMsg, "Code 39 cannot encode \"*\" (byte 0x2A) at position 1");
    QCOMPARE(byte.error(), BarcodeError::InvalidCharacter);
}

void tst_BarcodeError::symbologyNames()
{
    // Every value the factory makes a symbol of has a name of its own; the
    // values it refuses have none.
    QSet<QString> names;
    // The range runs past both ends of the valid values on purpose. A type numbered 64 or higher
    // would go unchecked until the bound is raised.
    for (int value = -2; value < 64; ++value) {
        const BarcodeType type = static_cast<BarcodeType>(value);
        const QString name = Barcode::symbologyName(type);
        if (Barcode::create(type)) {
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(value)));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        } else {
            QVERIFY2(name.isEmpty(), qPrintable(name));
        }
    }
    // Keeps the test from passing on an empty set, should the factory refuse every value.
    QVERIFY(names.contains(QStringLiteral("Code 128")));
}

void tst_BarcodeError::refusalsNameTheSymbology_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QString>("payload");

    // Code 39 accepts the "a" by upper-casing it, so "~" is the character refused.
    QTest::newRow("Code 39") << BarcodeType::Code39 << QStringLiteral("a~");
    QTest::newRow("Code 93") << BarcodeType::Code93 << QStringLiteral("\u00e9");
    QTest::newRow("Code 128") << BarcodeType::Code128 << QStringLiteral("\u20ac");
    QTest::newRow("ITF") << BarcodeType::ITF << QStringLiteral("12a4");
    QTest::newRow("Codabar") << BarcodeType::Codabar << QStringLiteral("A12#4A");
}

void tst_BarcodeError::refusalsNameTheSymbology()
{
    QFETCH(BarcodeType, type);
    QFETCH(QString, payload);

    // The refusal is logged as a warning by both calls below, named alike.
    const QString expected = Barcode::symbologyName(type) + QStringLiteral(" cannot encode");
    // The anchor requires the warning to begin with the symbology's name, not merely to contain
    // it.
    const QRegularExpression warning(QLatin1Char('^') + QRegularExpression::escape(expected));
    QTest::ignoreMessage(QtWarningMsg, warning);
    QTest::ignoreMessage(QtWarningMsg, warning);
    Barcode barcode = makeBarcode(type, payload);
    QCOMPARE(barcode.error(), BarcodeError::InvalidCharacter);
    const QString reason = barcode.errorString();
    QVERIFY2(reason.startsWith(expected), qPrintable(reason));
}

// Runs with a QCoreApplication only, which suffices because no test here draws human-readable
// text.
QTEST_GUILESS_MAIN(tst_BarcodeError)
#include "tst_barcodeerror.moc"
