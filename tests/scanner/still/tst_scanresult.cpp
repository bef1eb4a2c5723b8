// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbolimage.h"

#include <still/scanresult_p.h>

#include <QtCore/QMetaProperty>
#include <QtTest/QTest>

// Needed for the encoding column of content_data(). The barcode formats travel as plain int
// instead and are cast back where they are used.
Q_DECLARE_METATYPE(ZXing::CharacterSet)

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

// A real reader result: the symbol painted, then read by the ZXing reader.
ZXing::Result readBack(ZXing::BarcodeFormat format, const std::wstring &content,
                       ZXing::CharacterSet encoding = ZXing::CharacterSet::Unknown)
{
    // The view below takes one byte a pixel and does not own the pixels, so the picture is
    // converted to grey first and kept in a local until the read is done.
    const QImage image =
        paintModules(writeModules(format, content, encoding)).convertToFormat(QImage::Format_Grayscale8);
    // The row length in bytes is passed explicitly because QImage pads its rows to a multiple of
    // four bytes: a picture 90 pixels wide has rows of 92.
    return ZXing::ReadBarcode(ZXing::ImageView(image.constBits(), image.width(), image.height(),
                                               ZXing::ImageFormat::Lum, int(image.bytesPerLine())),
                              ZXing::ReaderOptions());
}

// The corners go round the symbol in order, from the top left by way of the top right.
ZXing::Position quadrilateral(QPoint a, QPoint b, QPoint c, QPoint d)
{
    return ZXing::Position({a.x(), a.y()}, {b.x(), b.y()}, {c.x(), c.y()}, {d.x(), d.y()});
}

} // namespace

// Most tests here take a reader result, mostly from readBack(), turn it into a ScanResult with
// ScanResultPrivate::fromZXingResult() and check what the public class shows. The transform given
// there maps the reader's coordinates to those of the bounding rectangle.
class tst_ScanResult : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void gadget();
    void copiesShareAndCompare();
    void movesAndSwaps();
    void debugStream_data();
    void debugStream();
    void content_data();
    void content();
    void boundingRectFromCorners_data();
    void boundingRectFromCorners();
};

void tst_ScanResult::defaults()
{
    const ScanResult result;
    QVERIFY(!result.hasContent());
    QVERIFY(!result.hasText());
    QVERIFY(!result.hasBinaryData());
    QVERIFY(result.content().isNull());
    QVERIFY(result.text().isEmpty());
    QVERIFY(result.binaryData().isEmpty());
    QCOMPARE(result.format(), Format::NoFormat);
    QVERIFY(result.boundingRect().isNull());
    QCOMPARE(result, ScanResult());
    // Every default result owns its own private object.
    QVERIFY(ScanResultPrivate::get(result) != ScanResultPrivate::get(ScanResult()));

    // A reader result that found nothing converts to a value equal to a default one, so callers
    // need no separate case for it.
    QCOMPARE(ScanResultPrivate::fromZXingResult(ZXing::Result(), QTransform()), ScanResult());
}

void tst_ScanResult::gadget()
{
    const QMetaObject &meta = ScanResult::staticMetaObject;
    QCOMPARE(meta.className(), "Zebrik::ScanResult");
    // The names stand in the order of declaration, since property(i) is looked up by index.
    // Inserting or reordering properties also means changing the fixed indexes 3 (text) and 6
    // (format) further down.
    const char *names[] = {"hasContent",    "content",    "hasText", "text",
                           "hasBinaryData", "binaryData", "format",  "boundingRect"};
    // Checked before the loop, so that names[i] stays within the array.
    QCOMPARE(meta.propertyCount(), int(std::size(names)));
    for (int i = 0; i < meta.propertyCount(); ++i) {
        QCOMPARE(meta.property(i).name(), names[i]);
        QVERIFY(!meta.property(i).isWritable());
    }
    QCOMPARE(QMetaType::fromType<ScanResult>().name(), "Zebrik::ScanResult");

    const ScanResult result =
        ScanResultPrivate::fromZXingResult(readBack(ZXing::BarcodeFormat::QRCode, L"ABC"), QTransform());
    QCOMPARE(meta.property(3).readOnGadget(&result).toString(), QStringLiteral("ABC"));
    QCOMPARE(meta.property(6).readOnGadget(&result).value<Format::BarcodeFormat>(), Format::QRCode);
    // A round trip through QVariant has to give back an equal value.
    QCOMPARE(QVariant::fromValue(result).value<ScanResult>(), result);
}

void tst_ScanResult::copiesShareAndCompare()
{
    const ZXing::Result read = readBack(ZXing::BarcodeFormat::QRCode, L"ABC");
    const ScanResult result = ScanResultPrivate::fromZXingResult(read, QTransform());
    ScanResult copy = result;
    QCOMPARE(copy, result);
    // The same private object behind both shows that copying shares the data; equality alone would
    // also hold for a deep copy.
    QCOMPARE(ScanResultPrivate::get(copy), ScanResultPrivate::get(result));
    copy = ScanResult();
    QVERIFY(copy != result);
    copy = result;
    QCOMPARE(ScanResultPrivate::get(copy), ScanResultPrivate::get(result));

    // Same content and format at another place: not equal.
    const ScanResult moved = ScanResultPrivate::fromZXingResult(read, QTransform::fromTranslate(1, 0));
    // Content and format are shown to be equal first, so the inequality below can only come from
    // the rectangle, which lies one pixel further right.
    QCOMPARE(moved.content(), result.content());
    QCOMPARE(moved.format(), result.format());
    QVERIFY(moved != result);
}

void tst_ScanResult::movesAndSwaps()
{
    // Checked at compile time: a member that makes one of these operations able to throw stops the
    // build.
    static_assert(std::is_nothrow_move_constructible_v<ScanResult>);
    static_assert(std::is_nothrow_move_assignable_v<ScanResult>);
    static_assert(std::is_nothrow_swappable_v<ScanResult>);

    const ScanResult qr =
        ScanResultPrivate::fromZXingResult(readBack(ZXing::BarcodeFormat::QRCode, L"ABC"), QTransform());
    ScanResult source = qr;
    // Remembered before the move, because source may no longer be asked for it afterwards.
    const ScanResultPrivate *shared = ScanResultPrivate::get(source);
    ScanResult target(std::move(source));
    QCOMPARE(ScanResultPrivate::get(target), shared); // taken over, not copied
    QCOMPARE(target, qr);
    // Nothing is assumed about the state of a moved-from result except that it can be assigned to.
    source = std::move(target); // a moved-from result can be assigned to
    QCOMPARE(source, qr);

    ScanResult empty;
    // First the free function, then the member. After this call empty holds the symbol and source
    // holds nothing; the member swap below puts both back.
    swap(source, empty);
    QCOMPARE(empty, qr);
    QVERIFY(!source.hasContent());
    source.swap(empty);
    QCOMPARE(source, qr);
    QVERIFY(!empty.hasContent());
}

// Except for the empty result, the expected strings stop at the rectangle, whose numbers depend on
// how the symbol was painted and read. debugStream() builds that ending from the result itself.
void tst_ScanResult::debugStream_data()
{
    QTest::addColumn<ScanResult>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ScanResult() << QStringLiteral("Zebrik::ScanResult()");
    QTest::newRow("text") << ScanResultPrivate::fromZXingResult(readBack(ZXing::BarcodeFormat::QRCode, L"ABC"),
                                                                QTransform::fromTranslate(10, 20))
                          << QStringLiteral("Zebrik::ScanResult(QRCode, \"ABC\", QRect(");
    // Bytes that are not printable are expected as upper-case hexadecimal escapes, here \x01 and
    // \xFF. The doubled backslashes in the expected string stand for single ones in the output.
    QTest::newRow("bytes") << ScanResultPrivate::fromZXingResult(
        readBack(ZXing::BarcodeFormat::QRCode, std::wstring(L"\x01\xff", 2), ZXingCompat::BinaryCharacterSet),
        QTransform()) << QStringLiteral("Zebrik::ScanResult(QRCode, \"\\x01\\xFF\", QRect(");
}

void tst_ScanResult::debugStream()
{
    QFETCH(ScanResult, result);
    QFETCH(QString, expected);

    QString written;
    QDebug(&written) << result;
    written = written.trimmed(); // QDebug ends with a space
    QVERIFY2(written.startsWith(expected), qPrintable(written));
    // An empty result prints no rectangle, so only its beginning is compared.
    if (result.hasContent()) {
        const QRect rect = result.boundingRect();
        // Of the two closing brackets the first ends the rectangle and the second the whole
        // result. The match at the end works only because the trailing space was trimmed.
        QVERIFY2(
            written.endsWith(
                QStringLiteral("QRect(%1,%2 %3x%4))").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())),
            qPrintable(written));
    }
}

void tst_ScanResult::content_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");
    QTest::addColumn<ZXing::CharacterSet>("encoding");
    // The type held here matters as well as the value: a QString row must come out as text, a
    // QByteArray row as binary data.
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("scannerFormat");

    using ZXing::BarcodeFormat;
    const QChar fnc1(0xF1); // the ZXing Code 128 writer's FNC1
    const ZXing::CharacterSet anyEncoding = ZXing::CharacterSet::Unknown;
    QTest::newRow("QR Code text") << int(BarcodeFormat::QRCode) << QStringLiteral("ABC") << anyEncoding
                                  << QVariant(QStringLiteral("ABC")) << int(Format::QRCode);
    QTest::newRow("QR Code UTF-8 text") << int(BarcodeFormat::QRCode) << QStringLiteral("Grüße €")
                                        << ZXing::CharacterSet::UTF8 << QVariant(QStringLiteral("Grüße €"))
                                        << int(Format::QRCode);
    // Each character up to U+00FF stands for one byte, so the four characters written must come
    // back as the same four bytes.
    QTest::newRow("QR Code bytes") << int(BarcodeFormat::QRCode) << QStringLiteral("\x01\xff\x80z")
                                   << ZXingCompat::BinaryCharacterSet << QVariant(QByteArray("\x01\xff\x80z"))
                                   << int(Format::QRCode);
    // The leading FNC1 leaves no trace in the content, while the second becomes the group
    // separator 0x1D and turns the content into bytes. The expected literal is split after \x1d
    // because the digits 1 and 0, and the letters A to C, would otherwise be read as part of the
    // hexadecimal escape.
    QTest::newRow("GS1 with group separators")
        << int(BarcodeFormat::Code128) << fnc1 + QStringLiteral("0101234567890128") + fnc1 + QStringLiteral("10ABC")
        << anyEncoding
        << QVariant(QByteArray("0101234567890128\x1d"
                               "10ABC"))
        << int(Format::Code128);
    // The same data without a separator inside stays text.
    QTest::newRow("GS1 printable only") << int(BarcodeFormat::Code128) << fnc1 + QStringLiteral("0101234567890128")
                                        << anyEncoding << QVariant(QStringLiteral("0101234567890128"))
                                        << int(Format::Code128);
    // Carriage return and line feed are control characters too, but unlike the group separator
    // they leave the content as text.
    QTest::newRow("GS1 with CR and LF") << int(BarcodeFormat::Code128) << fnc1 + QStringLiteral("10ABC\n21X\r")
                                        << anyEncoding << QVariant(QStringLiteral("10ABC\n21X\r"))
                                        << int(Format::Code128);
}

void tst_ScanResult::content()
{
    QFETCH(int, format);
    QFETCH(QString, written);
    QFETCH(ZXing::CharacterSet, encoding);
    QFETCH(QVariant, expected);

    const ZXing::Result read = readBack(ZXing::BarcodeFormat(format), written.toStdWString(), encoding);
    // Stops here if the symbol itself was not read, so that a failure of the reader is not taken
    // for one of the conversion.
    QVERIFY(read.isValid());
    const ScanResult result = ScanResultPrivate::fromZXingResult(read, QTransform());

    QVERIFY(result.hasContent());
    QCOMPARE(result.content(), expected);
    // The type of the expected value decides which pair of accessors must be filled. The other
    // pair must report false and give an empty value.
    const bool text = expected.metaType().id() == QMetaType::QString;
    QCOMPARE(result.hasText(), text);
    QCOMPARE(result.hasBinaryData(), !text);
    QCOMPARE(result.text(), text ? expected.toString() : QString());
    QCOMPARE(result.binaryData(), text ? QByteArray() : expected.toByteArray());
    QTEST(int(result.format()), "scannerFormat");
}

void tst_ScanResult::boundingRectFromCorners_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QSize>("readSize");
    QTest::addColumn<QRect>("expected");

    // QTransform applies the last operation first, so y becomes -(y - 480), that is 480 - y: an
    // edge at 18 goes to 462 and one at 62 to 418.
    const QTransform flipped = QTransform().scale(1.0, -1.0).translate(0.0, -480.0);
    // The corners (10,20) (50,18) (52,60) (8,62). A QR Code's lie on pixel
    // edges: its last column and row are 51 and 61.
    QTest::newRow("QR Code") << int(ZXing::BarcodeFormat::QRCode) << QTransform() << QSize()
                             << QRect(QPoint(8, 18), QPoint(51, 61));
    // The edges at 418 and 462 enclose the rows 418 to 461. The far edge is left out after the
    // flip, not before it.
    QTest::newRow("QR Code, bottom-to-top rows of a 480-row frame")
        << int(ZXing::BarcodeFormat::QRCode) << flipped << QSize() << QRect(QPoint(8, 418), QPoint(51, 461));
    // The cut keeps the columns and rows 0 to 39. QRect built from two points includes both of
    // them, hence 39 and not 40.
    QTest::newRow("QR Code, cut by a 40x40 picture")
        << int(ZXing::BarcodeFormat::QRCode) << QTransform() << QSize(40, 40) << QRect(QPoint(8, 18), QPoint(39, 39));
    // Here y becomes 40 - y, so the edges 18 and 62 go to 22 and -22. That covers the rows -22 to
    // 21, of which 0 to 21 remain after the cut.
    QTest::newRow("QR Code, cut by a 40x40 frame of bottom-to-top rows")
        << int(ZXing::BarcodeFormat::QRCode) << QTransform().scale(1.0, -1.0).translate(0.0, -40.0) << QSize(40, 40)
        << QRect(QPoint(8, 0), QPoint(39, 21));
    // A row scanner's are the first and last pixels of the bars.
    QTest::newRow("Code 128") << int(ZXing::BarcodeFormat::Code128) << QTransform() << QSize()
                              << QRect(QPoint(8, 18), QPoint(52, 62));
    // These corners name pixels, not edges, so in a flipped frame row y becomes 479 - y: rows 18
    // to 62 turn into 417 to 461. Flipping them like edges would give 418 to 462, one row off.
    QTest::newRow("Code 128, bottom-to-top rows of a 480-row frame")
        << int(ZXing::BarcodeFormat::Code128) << flipped << QSize() << QRect(QPoint(8, 417), QPoint(52, 461));
}

void tst_ScanResult::boundingRectFromCorners()
{
    QFETCH(int, format);
    QFETCH(QTransform, transform);
    QFETCH(QSize, readSize);
    const std::wstring content = format == int(ZXing::BarcodeFormat::QRCode) ? L"ABC" : L"ABC128";
    ZXing::Result read = readBack(ZXing::BarcodeFormat(format), content);
    QVERIFY(read.isValid());
    // The symbol is really read, so that the result is valid and has its format, and only then are
    // its corners replaced by known ones. The expected rectangles follow from these four points
    // and not from the painted picture.
    read.setPosition(quadrilateral({10, 20}, {50, 18}, {52, 60}, {8, 62}));

    QTEST(ScanResultPrivate::fromZXingResult(read, transform, readSize).boundingRect(), "expected");
}

// No application object is created, so a test added here must not depend on one, for instance
// through an event loop.
QTEST_APPLESS_MAIN(tst_ScanResult)
#include "tst_scanresult.moc"
