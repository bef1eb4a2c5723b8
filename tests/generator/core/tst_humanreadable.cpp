// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <core/humanreadable_p.h>

#include <symbolreader.h>
#include <zbarreader.h>

#include <QtCore/QXmlStreamReader>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QtTest>

using namespace Zebrik;

namespace {

constexpr int Scale = 3;
constexpr int BarHeight = 150;

Barcode makeBarcode(BarcodeType type, const QString &payload)
{
    std::optional<Barcode> barcode = Barcode::create(type);
    barcode->setData(payload);
    barcode->setQuietZone(QuietZone::Standard);
    barcode->setHumanReadableTextVisible(true);
    return std::move(*barcode);
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The columns of the text band in [from, to) rows that hold dark pixels.
QRect inkBox(const QImage &image, int fromRow, int toRow, int fromColumn, int toColumn)
{
    QRect box;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = fromColumn; x < toColumn; ++x) {
            if (isDark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Which digit the ink in @p slot (pixels of the text band) shows: each digit
// drawn in DejaVu Sans at the band's size, centred on the slot's ink, and
// the one with the fewest differing pixels wins.
QChar recogniseDigit(const QImage &image, const QRect &slot)
{
    const QRect ink = inkBox(image, slot.top(), slot.bottom() + 1, slot.left(), slot.right() + 1);
    if (ink.isEmpty())
        return QChar();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9 * Scale);
    int bestScore = std::numeric_limits<int>::max();
    QChar best;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QImage glyph(slot.size(), QImage::Format_ARGB32);
        glyph.fill(Qt::white);
        QPainter painter(&glyph);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(glyph.rect(), Qt::AlignCenter, QString(QChar::fromLatin1(digit)));
        painter.end();
        const QRect glyphInk = inkBox(glyph, 0, glyph.height(), 0, glyph.width());
        int score = 0;
        for (int y = 0; y < qMax(ink.height(), glyphInk.height()); ++y) {
            for (int x = 0; x < qMax(ink.width(), glyphInk.width()); ++x) {
                const QPoint a = ink.topLeft() + QPoint(x, y);
                const QPoint b = glyphInk.topLeft() + QPoint(x, y);
                const bool inkA = slot.contains(a) && isDark(image.pixel(a));
                const bool inkB = glyph.rect().contains(b) && isDark(glyph.pixel(b));
                score += inkA != inkB;
            }
        }
        if (score < bestScore) {
            bestScore = score;
            best = QChar::fromLatin1(digit);
        }
    }
    return best;
}

QString zxingText(const QImage &image, ZXing::BarcodeFormat format)
{
    return ZebrikTest::readSymbol(image, format, 0).text;
}

} // namespace

class tst_HumanReadable : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void ean13RetailLayout_data();
    void ean13RetailLayout();
    void payloadUnderBars_data();
    void payloadUnderBars();
    void svgText();
    void sizesIncludeTheBand();
    void matrixSymbolsShowNoText();
};

void tst_HumanReadable::texts_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("expected");
    QTest::newRow("EAN-13, 12 digits: check digit added") << BarcodeType::EAN13 << "590123412345"
                                                          << "5901234123457";
    QTest::newRow("EAN-13, 13 digits") << BarcodeType::EAN13 << "4006381333931"
                                       << "4006381333931";
    QTest::newRow("EAN-13, letters: no text") << BarcodeType::EAN13 << "59012341234A"
                                              << "";
    QTest::newRow("Code 39 in upper case") << BarcodeType::Code39 << "abc-12"
                                           << "ABC-12";
    QTest::newRow("Code 128, control character") << BarcodeType::Code128 << "A\tB" << QStringLiteral("A\uFFFDB");
    QTest::newRow("Codabar as given") << BarcodeType::Codabar << "A40156B"
                                      << "A40156B";
    QTest::newRow("QR Code: none") << BarcodeType::QRCode << "text"
                                   << "";
}

void tst_HumanReadable::texts()
{
    QFETCH(BarcodeType, type);
    QFETCH(QString, payload);
    QFETCH(QString, expected);
    QCOMPARE(humanReadableText(type, payload), expected);
}

void tst_HumanReadable::ean13RetailLayout_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("digits");
    QTest::newRow("12 digits") << "590123412345"
                               << "5901234123457";
    QTest::newRow("13 digits") << "4006381333931"
                               << "4006381333931";
    QTest::newRow("all digits") << "9780201379624"
                                << "9780201379624";
}

// The digits read back from their places, the guard bars reach into the
// text band and nothing else does, and ZXing and ZBar still read the symbol.
void tst_HumanReadable::ean13RetailLayout()
{
    QFETCH(QString, payload);
    QFETCH(QString, digits);
    for (const QuietZone zone : {QuietZone::Symbology, QuietZone::Standard}) {
        Barcode barcode = makeBarcode(BarcodeType::EAN13, payload);
        barcode.setQuietZone(zone);
        // The first digit needs the standard's left quiet zone, whatever the choice.
        QCOMPARE(barcode.quietZoneMargins(), QMargins(11, 0, 7, 0));
        const QImage image = barcode.toImage(Scale, BarHeight);
        QCOMPARE(image.width(), (11 + 95 + 7) * Scale);
        QCOMPARE(image.height(), BarHeight + 10 * Scale);

        // Just below the bars only the six guard modules are dark.
        const int left = 11;
        const QList<int> guards = {0, 2, 46, 48, 92, 94};
        for (int module = -left; module < 95 + 7; ++module) {
            const bool dark = isDark(image.pixel((left + module) * Scale + 1, BarHeight + 1));
            QCOMPARE(dark, guards.contains(module));
        }

        // Thirteen digits: one in the left quiet zone, six under each half.
        const int bandTop = BarHeight + Scale;
        const int bandBottom = image.height();
        QList<QRect> digitSlots;
        digitSlots.append(QRect(0, bandTop, left * Scale, bandBottom - bandTop));
        for (int i = 0; i < 6; ++i)
            digitSlots.append(QRect((left + 3 + 7 * i) * Scale, bandTop, 7 * Scale, bandBottom - bandTop));
        for (int i = 0; i < 6; ++i)
            digitSlots.append(QRect((left + 50 + 7 * i) * Scale, bandTop, 7 * Scale, bandBottom - bandTop));
        QString read;
        for (const QRect &slot : digitSlots)
            read += recogniseDigit(image, slot);
        QCOMPARE(read, digits);
        // The first digit stays clear of the start guard.
        QVERIFY(inkBox(image, bandTop, bandBottom, 0, left * Scale).right() < left * Scale - 1);

        QCOMPARE(zxingText(image, ZXing::BarcodeFormat::EAN13), digits);
        const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(image);
        if (zbar.ran)
            QCOMPARE(zbar.text, digits);
    }
}

void tst_HumanReadable::payloadUnderBars_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<ZXing::BarcodeFormat>("format");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("read");
    QTest::newRow("Code 39") << BarcodeType::Code39 << ZXing::BarcodeFormat::Code39 << "PRINT-39"
                             << "PRINT-39";
    QTest::newRow("Code 93") << BarcodeType::Code93 << ZXing::BarcodeFormat::Code93 << "Print 93"
                             << "Print 93";
    QTest::newRow("Code 128") << BarcodeType::Code128 << ZXing::BarcodeFormat::Code128 << "Print-128"
                              << "Print-128";
    QTest::newRow("Code 128, long digits")
        << BarcodeType::Code128 << ZXing::BarcodeFormat::Code128 << "12345678901234567890"
        << "12345678901234567890";
    QTest::newRow("ITF") << BarcodeType::ITF << ZXing::BarcodeFormat::ITF << "12345678901231"
                         << "12345678901231";
    QTest::newRow("Codabar") << BarcodeType::Codabar << ZXing::BarcodeFormat::Codabar << "A40156B"
                             << "40156";
}

// The payload is centred under the bars, within their width, and the
// symbol still reads with ZXing and ZBar.
void tst_HumanReadable::payloadUnderBars()
{
    QFETCH(BarcodeType, type);
    QFETCH(ZXing::BarcodeFormat, format);
    QFETCH(QString, payload);
    QFETCH(QString, read);
    Barcode barcode = makeBarcode(type, payload);
    const QMargins margins = barcode.quietZoneMargins();
    const QImage image = barcode.toImage(Scale, BarHeight);
    QCOMPARE(image.height(), BarHeight + 10 * Scale);
    const QRect ink = inkBox(image, BarHeight + 1, image.height(), 0, image.width());
    QVERIFY(!ink.isEmpty());
    const int barsLeft = margins.left() * Scale;
    const int barsRight = image.width() - margins.right() * Scale;
    QVERIFY(ink.left() >= barsLeft);
    QVERIFY(ink.right() < barsRight);
    QVERIFY(qAbs((ink.left() + ink.right() + 1) / 2 - (barsLeft + barsRight) / 2) <= Scale);
    QVERIFY(ink.height() >= 5 * Scale); // legible, not a speck

    QCOMPARE(zxingText(image, format), read);
    const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(image);
    if (zbar.ran)
        QCOMPARE(zbar.text, payload);
}

// The SVG document carries the same text as text elements in DejaVu Sans,
// the guard bars extended in the path, and still reads when rendered.
void tst_HumanReadable::svgText()
{
    Barcode ean = makeBarcode(BarcodeType::EAN13, QStringLiteral("590123412345"));
    const QByteArray svg = ean.toSvg(0.33, 50);
    QXmlStreamReader xml(svg);
    QString digits;
    QList<qreal> xs;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
            QCOMPARE(xml.attributes().value(QLatin1String("font-family")), QLatin1String("DejaVu Sans"));
            xs.append(xml.attributes().value(QLatin1String("x")).toDouble());
            digits += xml.readElementText();
        }
    }
    QCOMPARE(digits, QStringLiteral("5901234123457"));
    QCOMPARE(xs.size(), 13);
    QCOMPARE(xs.at(0), 7.5);          // in the quiet zone, left of the guard at 11
    QCOMPARE(xs.at(1), 11 + 3 + 3.5); // the first digit of the left half
    QCOMPARE(xs.at(7), 11 + 50 + 3.5);
    QVERIFY(svg.contains("viewBox=\"0 0 113 60\""));
    QVERIFY(svg.contains("M11 50h1v5h-1z")); // the start guard's first bar, extended

    QSvgRenderer renderer(svg);
    QImage rendered(113 * 4, 60 * 4, QImage::Format_ARGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    QCOMPARE(zxingText(rendered, ZXing::BarcodeFormat::EAN13), QStringLiteral("5901234123457"));
    const ZebrikTest::ZbarReading zbar = ZebrikTest::readWithZbar(rendered);
    if (zbar.ran)
        QCOMPARE(zbar.text, QStringLiteral("5901234123457"));

    Barcode code128 = makeBarcode(BarcodeType::Code128, QStringLiteral("a<b&c"));
    QVERIFY(code128.toSvg().contains(">a&lt;b&amp;c</text>"));
}

void tst_HumanReadable::sizesIncludeTheBand()
{
    Barcode barcode = makeBarcode(BarcodeType::Code128, QStringLiteral("Print-128"));
    barcode.setHumanReadableTextVisible(false);
    const QSizeF bare = barcode.minimumSize();
    const QSizeF preferred = barcode.preferredSize(1);
    barcode.setHumanReadableTextVisible(true);
    QVERIFY(barcode.isHumanReadableTextVisible());
    QCOMPARE(barcode.minimumSize(), bare + QSizeF(0, 10));
    QCOMPARE(barcode.preferredSize(1), preferred + QSizeF(0, 20)); // two pixels per module
    QCOMPARE(barcode.toImage(barcode.minimumSize()).size(), barcode.minimumSize().toSize());

    // Fitted into a size: the width sets the module width, the bars take
    // the height left over by the band; centred, the size is exact.
    const QSizeF box(bare.width() * 3 + 17, 200);
    const QImage fitted = barcode.toImage(box);
    QCOMPARE(fitted.size(), QSize(int(bare.width()) * 3, 200));
    const QImage centred = barcode.toImage(box, ImagePlacement::Centred);
    QCOMPARE(centred.size(), box.toSize());
    QCOMPARE(zxingText(centred, ZXing::BarcodeFormat::Code128), QStringLiteral("Print-128"));
    QVERIFY(barcode.toImage(QSizeF(bare.width() * 3, 30)).isNull()); // 30 pixels of band leave no bars

    // Sizes past any image give null images, not an overflowing band.
    QVERIFY(barcode.toImage(QSizeF(qInf(), 200)).isNull());
    QVERIFY(barcode.toImage(QSizeF(1e12, 1e12), ImagePlacement::Centred).isNull());
    QVERIFY(barcode.toImage(std::numeric_limits<int>::max(), 10).isNull());
    QVERIFY(barcode.toImage(2, std::numeric_limits<int>::max()).isNull());
}

void tst_HumanReadable::matrixSymbolsShowNoText()
{
    std::optional<Barcode> qr = Barcode::create(BarcodeType::QRCode);
    qr->setData(QStringLiteral("no text"));
    const QImage without = qr->toImage(2);
    const QByteArray svg = qr->toSvg();
    qr->setHumanReadableTextVisible(true);
    QCOMPARE(qr->toImage(2), without);
    QCOMPARE(qr->toSvg(), svg);
}

QTEST_MAIN(tst_HumanReadable)
#include "tst_humanreadable.moc"
