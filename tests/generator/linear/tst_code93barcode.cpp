// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <linear/code93barcode_p.h>

#include "lineartestsupport.h"

#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

// The ID that sequenceForID() takes for the start and stop character; it is also the highest one
// it knows, as unknownIDWarns() shows with 48.
constexpr int StartStop = 47;

QImage unscaledImage(const QVariant &payload, const QColor &foreground = Qt::black,
                     const QColor &background = Qt::white)
{
    return LinearTestSupport::unscaledImage(BarcodeType::Code93, payload, foreground, background);
}

// The modules between the quiet zones, true where the pixel is @p bar.
QList<bool> modulesOf(const QImage &image, QRgb bar)
{
    // The comparison includes alpha, so a caller with a translucent foreground has to pass
    // foreground.rgba() and not the opaque colour.
    QList<bool> modules;
    for (int x = 10; x < image.width() - 10; ++x)
        modules.append(image.pixel(x, 0) == bar);
    return modules;
}

// The symbol values between start and stop, read back from the modules;
// -1 for a group of nine modules that is no symbol.
QList<int> symbolIDs(const QList<bool> &modules)
{
    QList<int> ids;
    // Starts behind the 9 modules of the start character and keeps 9 + 1 free for stop and
    // termination bar. "ABC" has 84 - 20 = 64 modules: the groups start at 9, 18, 27, 36 and 45,
    // and 45 + 19 = 64 just fits.
    for (qsizetype at = 9; at + 9 + 9 + 1 <= modules.size(); at += 9) {
        const QList<bool> group = modules.mid(at, 9);
        int id = -1;
        // The search ends at the first match. It includes 47, so a start/stop pattern among the
        // data shows up as 47 and not as -1.
        for (int candidate = 0; candidate < 48 && id < 0; ++candidate) {
            if (Code93Barcode::sequenceForID(candidate) == group)
                id = candidate;
        }
        ids.append(id);
    }
    return ids;
}

} // namespace

// Reads the symbol values back out of the drawn image with sequenceForID(), so the expected check
// characters are tested through the real drawing path. The ZXing round trip covers the patterns
// themselves, which that comparison takes for granted.
class tst_Code93Barcode : public QObject
{
    Q_OBJECT

private slots:
    void symbolsAndCheckCharacters_data();
    void symbolsAndCheckCharacters();
    void imageLayoutAndColours();
    void unknownIDWarns_data();
    void unknownIDWarns();
    void roundTrip_data();
    void roundTrip();
};

void tst_Code93Barcode::symbolsAndCheckCharacters_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QList<int>>("ids"); // data symbols, then C and K
    QTest::addColumn<int>("width");

    using L = QList<int>;
    // C weighs the data from the right with 1, 2, 3 and so on: 3 + 18 + 87 + 112 + 70 + 174 = 464,
    // and 464 % 47 = 41. K does the same with C included: 617 % 47 = 6. The width is (8 + 2) * 9 +
    // 1 + 20 = 111.
    QTest::newRow("TEST93") << QVariant(QStringLiteral("TEST93")) << L{29, 14, 28, 29, 9, 3, 41, 6} << 111;
    QTest::newRow("ABC") << QVariant(QStringLiteral("ABC")) << L{10, 11, 12, 17, 20} << 84;
    QTest::newRow("lower case through (+)") << QVariant(QStringLiteral("a")) << L{46, 10, 8, 25} << 75;
    QTest::newRow("Hello") << QVariant(QStringLiteral("Hello")) << L{17, 46, 14, 46, 21, 46, 21, 46, 24, 0, 46} << 138;
    // Built with an explicit length, since a NUL inside a plain literal would end the byte array
    // before it.
    QTest::newRow("NUL is (%) U") << QVariant(QByteArray(1, '\0')) << L{44, 30, 24, 28} << 75;
    QTest::newRow("DEL is (%) T") << QVariant(QByteArray("\x7f")) << L{44, 29, 23, 25} << 75;
    QTest::newRow("question mark, (%) J") << QVariant(QStringLiteral("?")) << L{44, 19, 13, 42} << 75;
    // 24 data symbols: the weights of C start over after 20, those of K after 15.
    QTest::newRow("C and K weights wrap")
        << QVariant(QStringLiteral("CODE93 WRAPS ITS WEIGHTS"))
        << L{12, 24, 13, 14, 9, 3, 38, 32, 27, 10, 25, 28, 38, 18, 29, 28, 38, 32, 14, 18, 16, 17, 29, 28, 38, 39}
        << 273;
    // 15 data symbols and C: only the weights of K wrap.
    QTest::newRow("K weights wrap") << QVariant(QStringLiteral("ZYXWVUTSRQPONML"))
                                    << L{35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 21, 31} << 192;
}

void tst_Code93Barcode::symbolsAndCheckCharacters()
{
    QFETCH(QVariant, payload);
    QFETCH(QList<int>, ids);
    QFETCH(int, width);

    const QImage image = unscaledImage(payload);
    QCOMPARE(image.size(), QSize(width, 1));
    QCOMPARE(symbolIDs(modulesOf(image, qRgb(0, 0, 0))), ids);
}

void tst_Code93Barcode::imageLayoutAndColours()
{
    const QColor foreground(10, 20, 30, 100);
    const QColor background(250, 240, 230, 60);
    const QImage image = unscaledImage(QStringLiteral("Zebrik 93"), foreground, background);
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    const int width = image.width();
    for (int x = 0; x < 10; ++x) {
        QCOMPARE(image.pixel(x, 0), background.rgba());
        QCOMPARE(image.pixel(width - 1 - x, 0), background.rgba());
    }
    // A blended or smoothed pixel would match neither colour and fail here.
    for (int x = 10; x < width - 10; ++x)
        QVERIFY(image.pixel(x, 0) == foreground.rgba() || image.pixel(x, 0) == background.rgba());

    // Start, stop and the termination bar frame the symbol.
    const QList<bool> modules = modulesOf(image, foreground.rgba());
    const QList<bool> startStop = Code93Barcode::sequenceForID(StartStop);
    QCOMPARE(modules.first(9), startStop);
    // The stop takes the nine modules before the last one, which is the termination bar checked
    // next.
    QCOMPARE(modules.mid(modules.size() - 10, 9), startStop);
    QCOMPARE(modules.last(), true);
}

void tst_Code93Barcode::unknownIDWarns_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("negative") << -1;
    QTest::newRow("past start/stop") << 48;
}

void tst_Code93Barcode::unknownIDWarns()
{
    QFETCH(int, id);
    // Has to be announced before the call. Qt Test also fails the slot if the warning never comes,
    // so this checks the message as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, "Code93Barcode::sequenceForID called with unknown ID");
    QVERIFY(Code93Barcode::sequenceForID(id).isEmpty());
}

void tst_Code93Barcode::roundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expected");

    LinearTestSupport::addAsciiRows();
    // The lower-case letters, the colon and the braces are not among the basic characters, so
    // shift pairs are mixed with single symbols here.
    QTest::newRow("text payload") << QVariant(QStringLiteral("Zebrik 93: {ok}")) << QStringLiteral("Zebrik 93: {ok}");
}

void tst_Code93Barcode::roundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, expected);
    LinearTestSupport::verifyRoundTrip(BarcodeType::Code93, payload, expected, ZXing::BarcodeFormat::Code93);
}

QTEST_GUILESS_MAIN(tst_Code93Barcode)
#include "tst_code93barcode.moc"
