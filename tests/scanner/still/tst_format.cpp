// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <still/format_p.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QMetaEnum>
#include <QtTest/QTest>

using namespace Zebrik;

namespace {

// Pins down the integer values, key names, meta-type behaviour and stream layout of the public
// format flags, and their conversion to and from the reader's own flags. The tests share no state
// and each can run alone. Only the conversion test is driven by rows: they hold plain integers,
// which the helper here turns into a reader format set, so that bits without a name can be tried
// as well.
ZXing::BarcodeFormats readerSet(int bits)
{
    return ZXing::BarcodeFormat(bits);
}

} // namespace

class tst_Format : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    void metaTypeNames();
    void typedefLookup();
    void dataStreamRoundTrip();
    void debugPrintsKeys();
    void conversions_data();
    void conversions();
};

void tst_Format::metaObject()
{
    QCOMPARE(Format::staticMetaObject.className(), "Zebrik::Format");
    QCOMPARE(Format::staticMetaObject.enumeratorCount(), 2);
    QCOMPARE(Format::staticMetaObject.enumerator(0).name(), "BarcodeFormat");
    QCOMPARE(Format::staticMetaObject.enumerator(1).name(), "BarcodeFormats");
    QVERIFY(Format::staticMetaObject.enumerator(1).isFlag());
    // For a flag type, enumName() gives the enum behind it, while name() gives the flag type
    // itself.
    QCOMPARE(Format::staticMetaObject.enumerator(1).enumName(), "BarcodeFormat");

    const QMetaEnum formats = QMetaEnum::fromType<Format::BarcodeFormat>();
    // Sixteen single-bit formats, 0x0001 to 0x8000, plus NoFormat for zero.
    QCOMPARE(formats.keyCount(), 17);
    QCOMPARE(formats.valueToKey(0x400), "ITF");
    QCOMPARE(formats.valueToKey(0), "NoFormat");
    QCOMPARE(formats.keyToValue("UPCE"), 0x8000);
    // The expected text puts EAN13 (0x200) before QRCode (0x2000), although the operands are
    // written the other way round: the combined value keeps no order.
    QCOMPARE(QMetaEnum::fromType<Format::BarcodeFormats>().valueToKeys(Format::QRCode | Format::EAN13),
             QByteArray("EAN13|QRCode"));
}

void tst_Format::metaTypeNames()
{
    const QMetaType format = QMetaType::fromType<Format::BarcodeFormat>();
    QCOMPARE(format.name(), "Zebrik::Format::BarcodeFormat");
    QCOMPARE(format.metaObject(), &Format::staticMetaObject);
    QVERIFY(format.flags().testFlag(QMetaType::IsEnumeration));
    QVERIFY(format.flags().testFlag(QMetaType::IsUnsignedEnumeration));

    const QMetaType formats = QMetaType::fromType<Format::BarcodeFormats>();
    QCOMPARE(formats.name(), "QFlags<Zebrik::Format::BarcodeFormat>");
    QCOMPARE(formats.metaObject(), &Format::staticMetaObject);
    QVERIFY(QMetaType::isRegistered(qMetaTypeId<Format::BarcodeFormats>()));

    // Compared and ordered by their integer values.
    QVERIFY(QVariant::fromValue(Format::QRCode) == QVariant::fromValue(Format::QRCode));
    // Aztec is 0x0001 and UPCE 0x8000, hence Less.
    QCOMPARE(QVariant::compare(QVariant::fromValue(Format::Aztec), QVariant::fromValue(Format::UPCE)),
             QPartialOrdering::Less);
}

void tst_Format::typedefLookup()
{
    // Asking for the id registers the type, which has to happen before a lookup by name can find
    // it. The type's own name is the QFlags one, so the typedef name must lead to the same id as
    // an alias.
    const int id = qMetaTypeId<Format::BarcodeFormats>();
    const QMetaType byTypedef = QMetaType::fromName("Zebrik::Format::BarcodeFormats");
    QVERIFY(byTypedef.isValid());
    QCOMPARE(byTypedef.id(), id);
    QCOMPARE(QMetaType::fromName("Zebrik::Format::BarcodeFormat"), QMetaType::fromType<Format::BarcodeFormat>());
}

void tst_Format::dataStreamRoundTrip()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << Format::PDF417 << (Format::QRCode | Format::EAN13);
        // Through the meta-type too, as QVariant and queued signals stream them.
        QVERIFY(QMetaType::fromType<Format::BarcodeFormats>().hasRegisteredDataStreamOperators());
        // save() takes an untyped pointer, so the value needs a variable of exactly the flag type.
        const Format::BarcodeFormats viaMetaType = Format::Aztec | Format::UPCE;
        QVERIFY(QMetaType::fromType<Format::BarcodeFormats>().save(out, &viaMetaType));
    }
    QCOMPARE(bytes.size(), 12); // three 32-bit integers
    // The second integer, bytes 4 to 7: 0x2000 | 0x0200 is 0x2200, and QDataStream writes
    // big-endian by default.
    QCOMPARE(bytes.mid(4, 4), QByteArray::fromHex("00002200"));

    QDataStream in(bytes);
    Format::BarcodeFormat format = Format::NoFormat;
    Format::BarcodeFormats formats;
    in >> format >> formats;
    QCOMPARE(format, Format::PDF417);
    QCOMPARE(formats, Format::QRCode | Format::EAN13);
    Format::BarcodeFormats viaMetaType;
    // Takes the last four bytes, so it must come after the two reads above, in the order of
    // writing.
    QVERIFY(QMetaType::fromType<Format::BarcodeFormats>().load(in, &viaMetaType));
    QCOMPARE(viaMetaType, Format::Aztec | Format::UPCE);
}

void tst_Format::debugPrintsKeys()
{
    QString text;
    // The temporary QDebug ends with this statement, so its output is complete in text before the
    // checks.
    QDebug(&text) << (Format::QRCode | Format::DataMatrix);
    QVERIFY2(text.contains(QLatin1String("DataMatrix|QRCode")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("BarcodeFormat")), qPrintable(text));
}

// The first three columns belong together: a request and what the two outgoing conversions make of
// it. The last two are a separate case, one reader value and the format it maps to.
void tst_Format::conversions_data()
{
    QTest::addColumn<int>("ours");
    QTest::addColumn<int>("toZXing");
    QTest::addColumn<int>("readerFormats");
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("fromZXing");

    const int any = int(ZXingCompat::AnyFormat);
    // The two outgoing conversions differ here: toZXing() keeps the empty set, while
    // readerFormats() widens it to everything.
    QTest::newRow("empty request: every reader format") << 0 << 0 << any << 0 << int(Format::NoFormat);
    QTest::newRow("Aztec") << 0x0001 << 0x0001 << 0x0001 << 0x0001 << int(Format::Aztec);
    QTest::newRow("QR Code and EAN-13") << 0x2200 << 0x2200 << 0x2200 << 0x2000 << int(Format::QRCode);
    QTest::newRow("every named format") << 0xFFFF << 0xFFFF << 0xFFFF << 0x8000 << int(Format::UPCE);
    // 0x12000 is 0x10000 | 0x2000, and only 0x2000 has a name.
    QTest::newRow("bits above UPC-E dropped") << 0x12000 << 0x2000 << 0x2000 << 0x0020 << int(Format::DataBar);
    // Not the same as an empty request: once the unnamed bits are gone, readerFormats() must stay
    // at 0 and not widen to every format.
    QTest::newRow("unnamed bits only") << 0x30000 << 0 << 0 << 0x10000 << int(Format::NoFormat);
}

void tst_Format::conversions()
{
    QFETCH(int, ours);
    QFETCH(int, reader);
    const Format::BarcodeFormats formats = Format::BarcodeFormats::fromInt(ours);
    QFETCH(int, toZXing);
    QFETCH(int, readerFormats);
    QVERIFY(Format::toZXing(formats) == readerSet(toZXing));
    QVERIFY(Format::readerFormats(formats) == readerSet(readerFormats));
    // QTEST fetches the expected value from the named column itself, so that column has no QFETCH.
    QTEST(int(Format::fromZXing(ZXing::BarcodeFormat(reader))), "fromZXing");
}

QTEST_APPLESS_MAIN(tst_Format)
#include "tst_format.moc"
