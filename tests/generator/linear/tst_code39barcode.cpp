// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <Zebrik/barcode.h>

#include "lineartestsupport.h"

#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

// The payload is a QVariant so that text and raw bytes can take the same path. The black and white
// defaults are what barsOf() can read.
QImage unscaledImage(const QVariant &payload, const QColor &foreground = Qt::black,
                     const QColor &background = Qt::white)
{
    return LinearTestSupport::unscaledImage(BarcodeType::Code39, payload, foreground, background);
}

// Pixels as '1' for a bar and '0' for a space, from @p from for @p count.
QString barsOf(const QImage &image, int from, int count)
{
    // A pixel that is not opaque black counts as a space, so this works for images in the default
    // colours only.
    QString bars;
    for (int x = from; x < from + count; ++x)
        bars += image.pixel(x, 0) == qRgb(0, 0, 0) ? QLatin1Char('1') : QLatin1Char('0');
    return bars;
}

// Start/stop '*' (narrow and wide as 010010100) as pixels: 12 wide.
const QString StartStopPixels = QStringLiteral("100101101101");

} // namespace

// Compares exact pixels for a few payloads and leaves the full character set to the ZXing round
// trip.
class tst_Code39Barcode : public QObject
{
    Q_OBJECT

private slots:
    void pixelLayout_data();
    void pixelLayout();
    void sameImageAs_data();
    void sameImageAs();
    void coloursKeepTheirAlpha();
    void roundTrip_data();
    void roundTrip();
};

void tst_Code39Barcode::pixelLayout_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("dataPixels"); // the characters and their gaps, between start and stop

    // A is 100001001 (wide bar, narrow..., wide bar at the end): 110101001011.
    QTest::newRow("one character") << QVariant(QStringLiteral("A"))
                                   << QStringLiteral("110101001011"
                                                     "0");
    QTest::newRow("digit and space") << QVariant(QStringLiteral("0 "))
                                     << QStringLiteral("101001101101"
                                                       "0"
                                                       "100110101101"
                                                       "0");
    // An empty dataPixels makes pixelLayout() skip the data pixels; the row still checks the
    // width, 13 * 10 + 45 = 175, and the frame around them.
    QTest::newRow("ten characters") << QVariant(QStringLiteral("CODE39-$/+")) << QString();
}

void tst_Code39Barcode::pixelLayout()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, dataPixels);

    const QImage image = unscaledImage(payload);
    const QByteArray bytes =
        payload.metaType().id() == QMetaType::QString ? payload.toString().toLatin1() : payload.toByteArray();
    // Counts the characters that have a pattern, as these set the width. Lower case is missing
    // from the list, so a row with such letters would come out too narrow here.
    int encodable = 0;
    for (const char c : bytes)
        encodable += QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%").contains(c);
    // A character is six narrow elements of one pixel and three wide ones of two, 12 in all, plus
    // a gap of one: 13. The 45 are two quiet zones of 10, start and stop of 12 each and the gap
    // after start; "A" gives 58.
    QCOMPARE(image.size(), QSize(13 * encodable + 45, 1));
    QCOMPARE(image.format(), QImage::Format_ARGB32);

    QCOMPARE(barsOf(image, 0, 10), QString(10, QLatin1Char('0')));
    QCOMPARE(barsOf(image, 10, 12), StartStopPixels);
    QCOMPARE(barsOf(image, 22, 1), QStringLiteral("0")); // the gap after start
    if (!dataPixels.isEmpty())
        QCOMPARE(barsOf(image, 23, int(dataPixels.size())), dataPixels);
    // The stop begins 12 + 10 pixels before the right edge. The gap before it belongs to the last
    // data character, as in the expected strings above.
    QCOMPARE(barsOf(image, image.width() - 22, 12), StartStopPixels);
    QCOMPARE(barsOf(image, image.width() - 10, 10), QString(10, QLatin1Char('0')));
}

void tst_Code39Barcode::sameImageAs_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("same");

    QTest::newRow("lower case is upper case") << QVariant(QStringLiteral("abc xyz")) << QStringLiteral("ABC XYZ");
    // Characters without a pattern are refused: tst_payloadfidelity.
}

void tst_Code39Barcode::sameImageAs()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, same);
    // Whole images are compared, so size, format and pixels have to agree, not just the text a
    // reader would find.
    QCOMPARE(unscaledImage(payload), unscaledImage(same));
}

void tst_Code39Barcode::coloursKeepTheirAlpha()
{
    const QColor foreground(10, 20, 30, 100);
    const QColor background(250, 240, 230, 60);
    const QImage image = unscaledImage(QStringLiteral("Z"), foreground, background);
    QCOMPARE(image.pixel(0, 0), background.rgba());
    // Unlike the bars of Code 128, these keep the alpha of the foreground. Pixel 10 is the narrow
    // first bar of the start character and pixel 11 belongs to the wide space after it.
    QCOMPARE(image.pixel(10, 0), foreground.rgba());
    QCOMPARE(image.pixel(11, 0), background.rgba());
}

void tst_Code39Barcode::roundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expected");

    const QString characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    // One long symbol covers the characters side by side; the rows below take them one at a time,
    // so that a failure names the character.
    QTest::newRow("all 43 characters") << QVariant(characters) << characters;
    for (const QChar c : characters) {
        // A symbol with spaces at its ends reads the same either way.
        const QString payload = QStringLiteral("X") + c + QStringLiteral("Y");
        // The character is an argument and not part of the format string, so '%' needs no
        // escaping.
        QTest::addRow("character '%c'", c.toLatin1()) << QVariant(payload) << payload;
    }
    // The symbol has no lower case: the reader returns the folded text, which is why expected
    // differs from the payload.
    QTest::newRow("lower case") << QVariant(QStringLiteral("zebrik code 39")) << QStringLiteral("ZEBRIK CODE 39");
}

void tst_Code39Barcode::roundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expected);
    LinearTestSupport::verifyRoundTrip(BarcodeType::Code39, payload, expected, ZXing::BarcodeFormat::Code39);
}

QTEST_GUILESS_MAIN(tst_Code39Barcode)
#include "tst_code39barcode.moc"
