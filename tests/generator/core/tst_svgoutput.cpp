// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <Zebrik/barcode.h>

#include <symbolreader.h>

#include <QtCore/QXmlStreamReader>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QtTest>

#include <limits>

using namespace Zebrik;

namespace {

// Holds the SVG that toSvg() writes against other evidence: the pixels toImage() gives for the
// same barcode, what a barcode reader finds in the rendered document, and the attributes in its
// text. The data functions pass an index into Symbols, makeBarcode() turns that row into a
// coloured barcode, and its SVG then goes through render() for pixels, parse() for attributes, or
// both. Nothing is shared between tests but the constant table, so they can run in any order.
struct Symbol
{
    BarcodeType type;
    ZXing::BarcodeFormat format;
    const char *payload;
};

// Rows are also used by position: documentAttributes() relies on QR Code at 0 and Code 128 at 6,
// so new rows belong at the end. Payloads must read back unchanged, hence upper case for Code 39,
// all 13 digits with a valid check digit for EAN-13, and an even number of digits for ITF.
const Symbol Symbols[] = {
    {BarcodeType::QRCode, ZXing::BarcodeFormat::QRCode, "Zebrik SVG output"},
    {BarcodeType::DataMatrix, ZXing::BarcodeFormat::DataMatrix, "Zebrik SVG"},
    {BarcodeType::Aztec, ZXing::BarcodeFormat::Aztec, "Zebrik SVG"},
    {BarcodeType::PDF417, ZXing::BarcodeFormat::PDF417, "Zebrik SVG"},
    {BarcodeType::Code39, ZXing::BarcodeFormat::Code39, "ZEBRIK-SVG"},
    {BarcodeType::Code93, ZXing::BarcodeFormat::Code93, "Zebrik SVG"},
    {BarcodeType::Code128, ZXing::BarcodeFormat::Code128, "Zebrik SVG 128"},
    {BarcodeType::EAN13, ZXing::BarcodeFormat::EAN13, "4006381333931"},
    {BarcodeType::ITF, ZXing::BarcodeFormat::ITF, "30712345000010"},
    {BarcodeType::Codabar, ZXing::BarcodeFormat::Codabar, "B123456D"},
};

// Counted in modules, not pixels. It is passed to toImage() and toSvg() alike so that both draw
// linear symbols equally high.
constexpr int BarHeight = 40;

// The type has to be one that create() supports, because the optional is dereferenced at once. The
// barcode is moved out of it rather than copied.
Barcode makeBarcode(const Symbol &symbol, const QColor &foreground, const QColor &background)
{
    std::optional<Barcode> barcode = Barcode::create(symbol.type);
    barcode->setData(QString::fromLatin1(symbol.payload));
    barcode->setForegroundColor(foreground);
    barcode->setBackgroundColor(background);
    return std::move(*barcode);
}

// The document rendered by Qt SVG into an image of @p size on transparent
// pixels.
QImage render(const QByteArray &svg, const QSize &size)
{
    QSvgRenderer renderer(svg);
    // A document that Qt SVG cannot load gives a null image, which callers must test before they
    // read pixels.
    if (!renderer.isValid())
        return QImage();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory. Starting from alpha 0 also makes a missing
    // background show up as a pixel difference.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Without a target rectangle the document is stretched over the whole image, so the image size
    // alone sets the pixels per module.
    renderer.render(&painter);
    painter.end();
    return image;
}

// Values stay as the text found in the document, so tests compare the exact spelling, such as
// "16.5mm". An attribute that is absent leaves an empty string.
struct Document
{
    QString version, width, height, viewBox, shapeRendering;
    int paths = 0;
    int rects = 0;
    QString pathFill, pathOpacity, rectFill, rectOpacity;
};

// Walks the start tags and keeps what the tests ask about. With several paths or rects the last
// one's colours win, which is why the counts are kept beside them.
Document parse(const QByteArray &svg)
{
    Document document;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            document.version = attributes.value(QLatin1String("version")).toString();
            document.width = attributes.value(QLatin1String("width")).toString();
            document.height = attributes.value(QLatin1String("height")).toString();
            document.viewBox = attributes.value(QLatin1String("viewBox")).toString();
            document.shapeRendering = attributes.value(QLatin1String("shape-rendering")).toString();
        } else if (xml.name() == QLatin1String("path")) {
            ++document.paths;
            document.pathFill = attributes.value(QLatin1String("fill")).toString();
            document.pathOpacity = attributes.value(QLatin1String("fill-opacity")).toString();
        } else if (xml.name() == QLatin1String("rect")) {
            ++document.rects;
            document.rectFill = attributes.value(QLatin1String("fill")).toString();
            document.rectOpacity = attributes.value(QLatin1String("fill-opacity")).toString();
        }
    }
    // An error also ends the loop above. What was read up to that point is still returned.
    if (xml.hasError())
        qWarning() << xml.errorString();
    return document;
}

} // namespace

class tst_SvgOutput : public QObject
{
    Q_OBJECT

private slots:
    void moduleGridMatchesImage_data();
    void moduleGridMatchesImage();
    void decodesWhenRendered_data();
    void decodesWhenRendered();
    void documentAttributes();
    void translucentColours();
    void refusals();
};

void tst_SvgOutput::moduleGridMatchesImage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QuietZone>("zone");
    QTest::addColumn<bool>("coloured");
    // Three rows for each of the ten symbols, 30 in all, so that margins and colours are tried
    // with matrix and linear symbols alike.
    for (int i = 0; i < int(std::size(Symbols)); ++i) {
        QTest::addRow("%s, standard quiet zone", Symbols[i].payload) << i << QuietZone::Standard << false;
        QTest::addRow("%s, own margin, coloured", Symbols[i].payload) << i << QuietZone::Symbology << true;
        QTest::addRow("%s, 3 modules", Symbols[i].payload) << i << QuietZone::Modules << false;
    }
}

// Rendered at one pixel per module, the document gives exactly the pixels of
// the one-pixel-per-module image: same size, same modules, same colours.
void tst_SvgOutput::moduleGridMatchesImage()
{
    QFETCH(int, index);
    QFETCH(QuietZone, zone);
    QFETCH(bool, coloured);
    Barcode barcode = coloured ? makeBarcode(Symbols[index], QColor(0, 0, 128), QColor(255, 255, 200))
                               : makeBarcode(Symbols[index], Qt::black, Qt::white);
    // The number belongs to the "3 modules" rows; it is passed with the other zones too, which
    // keeps the call the same for every row.
    barcode.setQuietZone(zone, 3);
    const QImage image = barcode.toImage(1, BarHeight).convertToFormat(QImage::Format_ARGB32);
    // Half a millimetre per module must change the physical size only: the view box checked below
    // still counts modules, one unit for one image pixel.
    const QByteArray svg = barcode.toSvg(0.5, BarHeight);
    const Document document = parse(svg);
    QCOMPARE(document.viewBox, QStringLiteral("0 0 %1 %2").arg(image.width()).arg(image.height()));
    const QImage rendered = render(svg, image.size());
    QVERIFY(!rendered.isNull());
    // Compared pixel by pixel so that a failure names the first differing module and both ARGB
    // values in hexadecimal.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (rendered.pixel(x, y) != image.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("module (%1, %2): %3 in the SVG, %4 in the image")
                                     .arg(x)
                                     .arg(y)
                                     .arg(rendered.pixel(x, y), 8, 16)
                                     .arg(image.pixel(x, y), 8, 16)));
        }
    }
}

void tst_SvgOutput::decodesWhenRendered_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("scale");
    for (int i = 0; i < int(std::size(Symbols)); ++i) {
        // At 4.5 module edges can fall inside a pixel, which shows whether the symbol survives
        // uneven module widths.
        for (const qreal scale : {2.0, 3.0, 4.5, 7.0})
            QTest::addRow("%s, %g pixels per module", Symbols[i].payload, scale) << i << scale;
    }
}

// Rendered at several scales, whole and fractional, the standard-quiet-zone
// document reads back without a margin added.
void tst_SvgOutput::decodesWhenRendered()
{
    QFETCH(int, index);
    QFETCH(qreal, scale);
    const Symbol &symbol = Symbols[index];
    Barcode barcode = makeBarcode(symbol, Qt::black, Qt::white);
    // Aztec Code needs no quiet zone by its standard, and it is the one symbology given a number
    // here.
    barcode.setQuietZone(QuietZone::Standard, symbol.type == BarcodeType::Aztec ? 2 : 0);
    const QSizeF modules = barcode.minimumSize();
    // The height has to match the bars asked of toSvg() below, or the stretched rendering would
    // distort a linear symbol.
    const qreal height = barcode.dimensions() == Dimensionality::Linear ? BarHeight : modules.height();
    // A symbol 33 modules wide at scale 4.5 comes to 148.5, rounded to 149 pixels.
    const QSize pixels(qRound(modules.width() * scale), qRound(height * scale));
    const QImage rendered = render(barcode.toSvg(0.33, BarHeight), pixels);
    QVERIFY(!rendered.isNull());
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(rendered, symbol.format, 0);
    QVERIFY(reading.valid);
    QString expected = QString::fromLatin1(symbol.payload);
    // "B123456D" has 8 characters, so mid(1, 6) leaves "123456".
    if (symbol.type == BarcodeType::Codabar)
        expected = expected.mid(1, expected.size() - 2); // ZXing leaves out start and stop
    QCOMPARE(reading.text, expected);
}

void tst_SvgOutput::documentAttributes()
{
    Barcode qr = makeBarcode(Symbols[0], Qt::black, Qt::white);
    qr.setQuietZone(QuietZone::Standard);
    const int side = int(qr.minimumSize().width());
    const QByteArray svg = qr.toSvg(0.5);
    QVERIFY(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    const Document document = parse(svg);
    QCOMPARE(document.version, QStringLiteral("1.1"));
    QCOMPARE(document.viewBox, QStringLiteral("0 0 %1 %1").arg(side));
    // With 33 modules a side this would be 33 * 0.5, written "16.5mm".
    QCOMPARE(document.width, QStringLiteral("%1mm").arg(side * 0.5));
    QCOMPARE(document.height, document.width);
    QCOMPARE(document.shapeRendering, QStringLiteral("crispEdges"));
    QCOMPARE(document.paths, 1);
    QCOMPARE(document.rects, 1);
    QCOMPARE(document.pathFill, QStringLiteral("#000000"));
    QCOMPARE(document.rectFill, QStringLiteral("#ffffff"));
    // An absent attribute reads as empty, so opaque black must carry no opacity.
    QVERIFY(document.pathOpacity.isEmpty());

    // Runs are merged: a QR Code's finder pattern top row is one rectangle
    // seven modules wide, and no run is split in two.
    QVERIFY(svg.contains("M4 4h7v1h-7z"));
    // One "M" starts one run, so the count of "M" bounds the number of runs. For a side of 33 the
    // bound is 1089 / 4 = 272.
    QVERIFY(svg.count('M') < side * side / 4);

    // Linear: the default bar height of 50 modules, and the physical size.
    Barcode code128 = makeBarcode(Symbols[6], Qt::black, Qt::white);
    const Document linear = parse(code128.toSvg());
    QCOMPARE(linear.viewBox, QStringLiteral("0 0 %1 50").arg(code128.minimumSize().width()));
    // 50 modules in 16.5 mm pin the default module width to 0.33 mm.
    QCOMPARE(linear.height, QStringLiteral("16.5mm"));
}

void tst_SvgOutput::translucentColours()
{
    Barcode qr = makeBarcode(Symbols[0], QColor(0, 0, 128, 128), QColor(255, 255, 200, 51));
    Document document = parse(qr.toSvg());
    QCOMPARE(document.pathFill, QStringLiteral("#000080"));
    // 128 / 255 has no short decimal form, hence the tolerance; 51 / 255 is exactly 0.2 and can be
    // compared as text.
    QVERIFY(qAbs(document.pathOpacity.toDouble() - 128 / 255.0) < 1e-7);
    QCOMPARE(document.rectFill, QStringLiteral("#ffffc8"));
    QCOMPARE(document.rectOpacity, QStringLiteral("0.2"));

    // A fully transparent background is left out rather than drawn with opacity 0, while the path
    // stays.
    qr.setBackgroundColor(Qt::transparent);
    document = parse(qr.toSvg());
    QCOMPARE(document.rects, 0);
    QCOMPARE(document.paths, 1);
}

void tst_SvgOutput::refusals()
{
    Barcode qr = makeBarcode(Symbols[0], Qt::black, Qt::white);
    for (const qreal width : {0.0, -1.0, qQNaN(), qInf()})
        QVERIFY(qr.toSvg(width).isEmpty());
    // Finite module widths whose document would be an infinite number of
    // millimetres wide: no SVG length says that.
    for (const qreal width : {std::numeric_limits<qreal>::max(), 1e307}) {
        QVERIFY(qr.toSvg(width).isEmpty());
        QCOMPARE(qr.error(), BarcodeError::ImageTooLarge);
    }
    // One that still gives a finite size does give a document.
    const qreal largest = std::numeric_limits<qreal>::max() / qr.minimumSize().width() / 2;
    QVERIFY(!qr.toSvg(largest).isEmpty());
    // The same object reported ImageTooLarge just before, so this also shows that a successful
    // call resets the error.
    QCOMPARE(qr.error(), BarcodeError::NoError);
    std::optional<Barcode> empty = Barcode::create(BarcodeType::QRCode);
    QVERIFY(empty->toSvg().isEmpty());
    // The largest QR Code takes 7089 digits.
    empty->setData(QString(8000, u'9')); // more than a QR Code holds
    QVERIFY(empty->toSvg().isEmpty());
}

// The Q_OBJECT class is declared in this source file, so its moc code has to be included here as
// well.
QTEST_MAIN(tst_SvgOutput)
#include "tst_svgoutput.moc"
