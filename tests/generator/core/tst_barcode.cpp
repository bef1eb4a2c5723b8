// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <core/abstractbarcode_p.h>
#include <core/imagescaling_p.h>

#include <QtTest/QtTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Zebrik;

namespace {

// An encoder that paints a fixed pattern and counts its calls.
class CountingBarcode : public AbstractBarcodePrivate
{
public:
    // Checks the Barcode handle apart from any real symbology, using an encoder that paints a
    // known pattern and counts its calls. makeBarcode() gives that encoder to a handle; the tests
    // then set a payload or colours, ask for sizes or images, and read the counters to see whether
    // the symbol was painted again or came from the cache. The counters belong to the calling test
    // and must outlive the handle. The payloads "unencodable" and "throw" select the failure
    // paths. Scaled pixels are compared with an unscaled symbol that the encoder paints directly.
    CountingBarcode(Dimensionality dimensionality, QSize size, int *renders, int *destructions = nullptr)
        : AbstractBarcodePrivate(dimensionality)
        , m_size(size)
        , m_renders(renders)
        , m_destructions(destructions)
    {
    }
    // Lets moveSemantics() see when an encoder goes; the other tests pass no counter, hence the
    // null check.
    ~CountingBarcode() override
    {
        if (m_destructions)
            ++*m_destructions;
    }

    QImage renderImage() override
    {
        // Counted before the outcome is known, so null results and exceptions count as attempts
        // too.
        ++*m_renders;
        if (payloadAsBytes(payload) == "unencodable")
            return QImage();
        if (payloadAsBytes(payload) == "throw")
            throw std::runtime_error("writer failure");
        QImage image(m_size, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            // A pixel is foreground where the remainder is 0 or 1. In row 0 the remainders are 0,
            // 2, 4, 1, 3 and then repeat, so columns 0 and 3 are foreground and 1, 2 and 4
            // background.
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, ((x * 7 + y * 3) % 5 < 2 ? foreground : background).rgba());
        }
        return image;
    }

private:
    QSize m_size;
    int *m_renders;
    int *m_destructions;
};

Barcode makeBarcode(Dimensionality dimensionality, QSize size, int *renders, int *destructions = nullptr)
{
    return Barcode(std::make_unique<CountingBarcode>(dimensionality, size, renders, destructions));
}

// The replication rule: every output pixel is the unscaled pixel at (X / fx, Y / fy).
bool isReplication(const QImage &output, const QImage &symbol, int fx, int fy)
{
    // The format has to match as well as the size, because the rows below are compared as raw
    // 32-bit pixels. That cast suits the ARGB32 symbols painted here.
    if (output.format() != symbol.format() || output.width() != symbol.width() * fx
        || output.height() != symbol.height() * fy)
        return false;
    for (int y = 0; y < output.height(); ++y) {
        const QRgb *out = reinterpret_cast<const QRgb *>(output.constScanLine(y));
        const QRgb *in = reinterpret_cast<const QRgb *>(symbol.constScanLine(y / fy));
        for (int x = 0; x < output.width(); ++x) {
            // Integer division maps each block of fx by fy output pixels to one symbol pixel: with
            // fx = 3, columns 6 to 8 all compare with column 2.
            if (out[x] != in[x / fx])
                return false;
        }
    }
    return true;
}

} // namespace

class tst_Barcode : public QObject
{
    Q_OBJECT

private slots:
    void factoryRefusesValuesOutsideTheEnumeration_data();
    void factoryRefusesValuesOutsideTheEnumeration();
    void freshBarcode();
    void payloadKeepsItsType();
    void emptyPayloadIsNeverRendered_data();
    void emptyPayloadIsNeverRendered();
    void cacheRules();
    void unencodablePayloadIsTriedAgain();
    void scaling_data();
    void scaling();
    void scalingReplicatesPixelsExactly_data();
    void scalingReplicatesPixelsExactly();
    void hostileSizes_data();
    void hostileSizes();
    void preferredSize_data();
    void preferredSize();
    void moveSemantics();
    void exceptionsPassAndLeaveTheHandleUsable();
    void supportFunctions();
};

void tst_Barcode::factoryRefusesValuesOutsideTheEnumeration_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("10") << 10;
    QTest::newRow("-1") << -1;
    QTest::newRow("int max") << std::numeric_limits<int>::max();
}

void tst_Barcode::factoryRefusesValuesOutsideTheEnumeration()
{
    QFETCH(int, value);
    QVERIFY(!Barcode::create(static_cast<BarcodeType>(value)).has_value());
}

void tst_Barcode::freshBarcode()
{
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Matrix, QSize(25, 25), &renders);
    QVERIFY(barcode.data().isNull());
    QVERIFY(barcode.byteArrayData().isNull());
    QCOMPARE(barcode.foregroundColor(), QColor(Qt::black));
    QCOMPARE(barcode.backgroundColor(), QColor(Qt::white));
    // With no payload there is nothing to paint, so the image is null, the sizes are zero and the
    // encoder is not called, as the count below confirms.
    QVERIFY(barcode.toImage(QSizeF(1000, 1000)).isNull());
    QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(0, 0));
    QCOMPARE(renders, 0);

    Barcode linear = makeBarcode(Dimensionality::Linear, QSize(95, 1), &renders);
    // A linear barcode reports its least height of 50 even without a symbol; only the width is 0.
    QCOMPARE(linear.preferredSize(1.0), QSizeF(0, 50));
    QCOMPARE(linear.dimensions(), Dimensionality::Linear);
}

void tst_Barcode::payloadKeepsItsType()
{
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Linear, QSize(95, 1), &renders);
    barcode.setData(QStringLiteral("ABC"));
    QCOMPARE(barcode.data(), QStringLiteral("ABC"));
    // Setting a payload also replaces its type, and the getter for the other type returns null
    // instead of converting.
    QVERIFY(barcode.byteArrayData().isNull());
    barcode.setData(QByteArray("ABC"));
    QCOMPARE(barcode.byteArrayData(), QByteArray("ABC"));
    QVERIFY(barcode.data().isNull());
}

void tst_Barcode::emptyPayloadIsNeverRendered_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<int>("expectedRenders");
    QTest::newRow("empty string") << QVariant(QString(QLatin1String(""))) << 0;
    QTest::newRow("null string") << QVariant(QString()) << 0;
    QTest::newRow("empty bytes") << QVariant(QByteArray("")) << 0;
    // A space and a single NUL byte are real payloads: the length decides, not the content.
    QTest::newRow("one space") << QVariant(QStringLiteral(" ")) << 1;
    QTest::newRow("one NUL byte") << QVariant(QByteArray(1, '\0')) << 1;
}

void tst_Barcode::emptyPayloadIsNeverRendered()
{
    QFETCH(QVariant, payload);
    QFETCH(int, expectedRenders);
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Matrix, QSize(5, 5), &renders);
    if (payload.metaType().id() == QMetaType::QString)
        barcode.setData(payload.toString());
    else
        barcode.setData(payload.toByteArray());
    barcode.minimumSize();
    barcode.toImage(QSizeF(100, 100));
    // Two requests were made, yet one render is enough, since the second reuses the symbol built
    // by the first.
    QCOMPARE(renders, expectedRenders);
}

void tst_Barcode::cacheRules()
{
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Matrix, QSize(5, 5), &renders);
    barcode.setData(QStringLiteral("A"));
    QCOMPARE(barcode.minimumSize(), QSizeF(5, 5));
    barcode.toImage(QSizeF(50, 50));
    barcode.preferredSize(2.0);
    QCOMPARE(renders, 1); // built once, scaled from the cache

    barcode.setForegroundColor(Qt::black); // equal colour keeps the cache
    barcode.setBackgroundColor(QColor(255, 255, 255));
    barcode.minimumSize();
    QCOMPARE(renders, 1);

    // A different colour must drop the cached symbol, because its pixels already carry the old
    // colour.
    barcode.setForegroundColor(Qt::darkBlue);
    barcode.minimumSize();
    QCOMPARE(renders, 2);
    barcode.setBackgroundColor(QColor(255, 255, 0, 128));
    const QImage image = barcode.toImage(QSizeF(5, 5));
    QCOMPARE(renders, 3);
    // Pixel (4, 0) is background, as 4 * 7 % 5 = 3 is not below 2. At 5 by 5 the factor is 1, so
    // symbol and image coordinates agree.
    QCOMPARE(image.pixel(4, 0), QColor(255, 255, 0, 128).rgba()); // the new colour reached the symbol

    barcode.setData(QStringLiteral("A")); // equal data still drops the cache
    barcode.minimumSize();
    QCOMPARE(renders, 4);
}

void tst_Barcode::unencodablePayloadIsTriedAgain()
{
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Linear, QSize(95, 1), &renders);
    barcode.setData(QByteArray("unencodable"));
    QVERIFY(barcode.toImage(QSizeF(500, 500)).isNull());
    QCOMPARE(barcode.minimumSize(), QSizeF(0, 0));
    QCOMPARE(barcode.preferredSize(1.0), QSizeF(0, 50));
    // One render for each of the three requests above: a null result is not cached, so the encoder
    // is asked again every time.
    QCOMPARE(renders, 3);
}

void tst_Barcode::scaling_data()
{
    QTest::addColumn<Dimensionality>("dimensionality");
    QTest::addColumn<QSize>("symbol");
    QTest::addColumn<QSizeF>("requested");
    QTest::addColumn<QSize>("expected"); // QSize() for a null image

    const auto matrix = Dimensionality::Matrix;
    const auto linear = Dimensionality::Linear;
    // 100 / 25 = 4 across but 60 / 25 = 2.4 down. A matrix symbol uses one factor for both
    // directions, so 2 wins and gives 50 by 50.
    QTest::newRow("matrix, smaller factor wins") << matrix << QSize(25, 25) << QSizeF(100, 60) << QSize(50, 50);
    QTest::newRow("matrix, exact") << matrix << QSize(25, 25) << QSizeF(25, 25) << QSize(25, 25);
    QTest::newRow("matrix, a fraction too narrow") << matrix << QSize(25, 25) << QSizeF(24.9, 100) << QSize();
    QTest::newRow("matrix, fractions truncated") << matrix << QSize(25, 25) << QSizeF(99.9, 99.9) << QSize(75, 75);
    // Width and height scale separately: 300 / 95 truncates to 3 for a width of 285, while 100 / 1
    // uses the full height.
    QTest::newRow("linear, independent factors") << linear << QSize(95, 1) << QSizeF(300, 100) << QSize(285, 100);
    QTest::newRow("linear, exact") << linear << QSize(95, 1) << QSizeF(95, 1) << QSize(95, 1);
    QTest::newRow("linear, too narrow") << linear << QSize(95, 1) << QSizeF(94, 50) << QSize();
    QTest::newRow("linear, too low") << linear << QSize(95, 20) << QSizeF(500, 19) << QSize();
}

void tst_Barcode::scaling()
{
    QFETCH(Dimensionality, dimensionality);
    QFETCH(QSize, symbol);
    QFETCH(QSizeF, requested);
    QFETCH(QSize, expected);
    int renders = 0;
    Barcode barcode = makeBarcode(dimensionality, symbol, &renders);
    barcode.setData(QStringLiteral("x"));
    const QImage image = barcode.toImage(requested);
    QCOMPARE(image.isNull(), !expected.isValid());
    if (expected.isValid())
        QCOMPARE(image.size(), expected);
    QCOMPARE(barcode.minimumSize(), QSizeF(symbol)); // the cache survives a refused size
    QCOMPARE(renders, 1);
}

void tst_Barcode::scalingReplicatesPixelsExactly_data()
{
    QTest::addColumn<Dimensionality>("dimensionality");
    QTest::addColumn<QSize>("symbol");
    QTest::addColumn<QSizeF>("requested");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");

    const QColor halfRed(255, 0, 0, 100);
    const QColor faintBlue(0, 0, 255, 30);
    QTest::newRow("matrix x3, opaque") << Dimensionality::Matrix << QSize(21, 21) << QSizeF(70, 64) << QColor(Qt::black)
                                       << QColor(Qt::white);
    QTest::newRow("matrix x7, semi-transparent")
        << Dimensionality::Matrix << QSize(13, 13) << QSizeF(91, 95) << halfRed << faintBlue;
    QTest::newRow("linear 2x37, semi-transparent")
        << Dimensionality::Linear << QSize(57, 1) << QSizeF(115, 37) << faintBlue << halfRed;
    // 90 / 30 = 3 and 9 / 2 truncates to 4, so the image is 90 by 8.
    QTest::newRow("linear, fully transparent background")
        << Dimensionality::Linear << QSize(30, 2) << QSizeF(90, 9) << QColor(Qt::black) << QColor(Qt::transparent);
}

void tst_Barcode::scalingReplicatesPixelsExactly()
{
    QFETCH(Dimensionality, dimensionality);
    QFETCH(QSize, symbol);
    QFETCH(QSizeF, requested);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    int renders = 0;
    Barcode barcode = makeBarcode(dimensionality, symbol, &renders);
    barcode.setData(QStringLiteral("x"));
    barcode.setForegroundColor(foreground);
    barcode.setBackgroundColor(background);
    const QImage image = barcode.toImage(requested);
    QVERIFY(!image.isNull());

    // The same kind of encoder, used without a handle, supplies the unscaled symbol. Its colours
    // are set directly and must match those given to the handle above, or the comparison means
    // nothing.
    CountingBarcode reference(dimensionality, symbol, &renders);
    reference.foreground = foreground;
    reference.background = background;
    const QImage unscaled = reference.renderImage();
    // The factors are recovered from the image itself. A remainder lost in these divisions is
    // caught by the exact size check in isReplication().
    const int fx = image.width() / symbol.width();
    const int fy = image.height() / symbol.height();
    QVERIFY(isReplication(image, unscaled, fx, fy));
}

void tst_Barcode::hostileSizes_data()
{
    QTest::addColumn<QSizeF>("requested");
    QTest::addColumn<QSize>("expected");
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const qreal inf = std::numeric_limits<qreal>::infinity();
    QTest::newRow("negative") << QSizeF(-100, -100) << QSize();
    QTest::newRow("NaN counts as factor 1") << QSizeF(nan, nan) << QSize(20, 20);
    QTest::newRow("infinite") << QSizeF(inf, inf) << QSize();
    // The factor would be 5000, and at four bytes per pixel the image would need 40 billion bytes;
    // the caller must get a null image.
    QTest::newRow("too large to allocate") << QSizeF(100000, 100000) << QSize();
    QTest::newRow("largest sensible") << QSizeF(4000, 4000) << QSize(4000, 4000);
}

void tst_Barcode::hostileSizes()
{
    QFETCH(QSizeF, requested);
    QFETCH(QSize, expected);
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Matrix, QSize(20, 20), &renders);
    barcode.setData(QStringLiteral("x"));
    const QImage image = barcode.toImage(requested);
    QCOMPARE(image.isNull(), !expected.isValid());
    if (expected.isValid())
        QCOMPARE(image.size(), expected);
}

void tst_Barcode::preferredSize_data()
{
    QTest::addColumn<Dimensionality>("dimensionality");
    QTest::addColumn<QSize>("symbol");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSizeF>("expected");
    const auto matrix = Dimensionality::Matrix;
    const auto linear = Dimensionality::Linear;
    // The ratio selects a multiple of the symbol size: 4 in the rows up to 1.5, and 2 in those
    // from 2.0 on, so 25 becomes 100 or 50.
    QTest::newRow("matrix 1.0") << matrix << QSize(25, 25) << 1.0 << QSizeF(100, 100);
    QTest::newRow("matrix 1.5") << matrix << QSize(25, 25) << 1.5 << QSizeF(100, 100);
    QTest::newRow("matrix 2.0") << matrix << QSize(25, 25) << 2.0 << QSizeF(50, 50);
    QTest::newRow("matrix 3.0") << matrix << QSize(25, 25) << 3.0 << QSizeF(50, 50);
    QTest::newRow("matrix NaN") << matrix << QSize(25, 25) << std::numeric_limits<qreal>::quiet_NaN() << QSizeF(50, 50);
    // Linear widths are multiplied by 2 at ratio 1.0 and by 1 at 2.0, and a height below 50 is
    // raised to 50.
    QTest::newRow("linear 1.0") << linear << QSize(95, 1) << 1.0 << QSizeF(190, 50);
    QTest::newRow("linear 2.0") << linear << QSize(95, 1) << 2.0 << QSizeF(95, 50);
    QTest::newRow("linear tall keeps its height") << linear << QSize(95, 80) << 1.0 << QSizeF(190, 80);
}

void tst_Barcode::preferredSize()
{
    QFETCH(Dimensionality, dimensionality);
    QFETCH(QSize, symbol);
    QFETCH(qreal, ratio);
    QFETCH(QSizeF, expected);
    int renders = 0;
    Barcode barcode = makeBarcode(dimensionality, symbol, &renders);
    barcode.setData(QStringLiteral("x"));
    QCOMPARE(barcode.preferredSize(ratio), expected);
}

void tst_Barcode::moveSemantics()
{
    int renders = 0;
    // Both destruction counters are declared before the handles, so they still exist when the
    // remaining encoders are destroyed at the end of the test.
    int destroyedFirst = 0;
    int destroyedSecond = 0;
    Barcode first = makeBarcode(Dimensionality::Matrix, QSize(5, 5), &renders, &destroyedFirst);
    first.setData(QStringLiteral("first"));
    Barcode moved(std::move(first));
    QCOMPARE(moved.data(), QStringLiteral("first"));
    first.setData(QStringLiteral("ignored")); // no effect, no crash on a moved-from handle

    Barcode second = makeBarcode(Dimensionality::Matrix, QSize(5, 5), &renders, &destroyedSecond);
    moved = std::move(second); // the first encoder goes, exactly once
    QCOMPARE(destroyedFirst, 1);
    QCOMPARE(destroyedSecond, 0);
    QVERIFY(moved.data().isNull());

    Barcode &alias = moved;
    moved = std::move(alias); // self-assignment keeps the encoder
    QCOMPARE(destroyedSecond, 0);
    moved.setData(QStringLiteral("x"));
    QVERIFY(!moved.toImage(QSizeF(10, 10)).isNull());

    first = std::move(moved); // a moved-from handle takes a new encoder
    // The text set through the other handle arrives with its encoder; the earlier call on the
    // moved-from handle left nothing behind.
    QCOMPARE(first.data(), QStringLiteral("x"));
}

void tst_Barcode::exceptionsPassAndLeaveTheHandleUsable()
{
    int renders = 0;
    Barcode barcode = makeBarcode(Dimensionality::Matrix, QSize(5, 5), &renders);
    barcode.setData(QByteArray("throw"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, barcode.toImage(QSizeF(10, 10)));
    // The second request throws again, so the failed attempt did not leave a symbol in the cache.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, barcode.minimumSize());
    barcode.setData(QByteArray("fine"));
    QCOMPARE(barcode.minimumSize(), QSizeF(5, 5));
}

void tst_Barcode::supportFunctions()
{
    const QList<bool> expected{false, true, false, false, true, false, true, false, false};
    // Only '1' gives true. The second string shows that '-', 'x' and '.' count as false, just like
    // '0'.
    QCOMPARE(barSequence("010010100"), expected);
    QCOMPARE(barSequence("-1-x1-1.-"), expected);

    // Text becomes one byte per character: U+00E9 turns into 0xE9, while the euro sign, which lies
    // beyond U+00FF, turns into '?'. Byte payloads pass through unchanged, NUL included.
    QCOMPARE(payloadAsBytes(QVariant(QString(QChar(0xE9)))), QByteArray("\xE9"));
    QCOMPARE(payloadAsBytes(QVariant(QStringLiteral("a\u20ACb"))), QByteArray("a?b"));
    QCOMPARE(payloadAsBytes(QVariant(QByteArray("\x00\xFF", 2))), QByteArray("\x00\xFF", 2));

    // The factor does not drop below 1 even when the space is smaller than the symbol, so the
    // result alone cannot tell whether the symbol fits.
    QCOMPARE(scaleFactor(0.5, 10), 1);
    QCOMPARE(scaleFactor(std::numeric_limits<qreal>::quiet_NaN(), 10), 1);
    QCOMPARE(scaleFactor(29.99, 10), 2);
}

// Runs with a QCoreApplication only; QImage and QColor work without a GUI application or a
// display.
QTEST_GUILESS_MAIN(tst_Barcode)
#include "tst_barcode.moc"
