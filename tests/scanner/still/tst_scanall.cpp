// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Several symbols in one picture: each found once, in reading order.

#include "symbolimage.h"

#include <Zebrik/imagescanner.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <algorithm>

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

// One row entry of the test table. writerFormat and content go to the zxing-cpp writer, while
// format and text are what the scanner must return for it, so the two format fields come from
// different enumerations and have to name the same symbology.
struct Placed
{
    ZXing::BarcodeFormat writerFormat;
    std::wstring content;
    QPoint origin;
    Format::BarcodeFormat format;
    QString text; // as read: EAN-13 with its check digit
};

// The rectangle at index i of painted belongs to the symbol at index i of the list given to
// paintAll(). The test relies on that when it checks results by index.
struct Picture
{
    QImage image;
    QList<QRect> painted;
};

bool modulesAreBars(ZXing::BarcodeFormat format)
{
    // LinearCodes is a set of flags, so this is true for Code 128 and EAN-13 and false for QR Code
    // and Data Matrix.
    return ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes).testFlag(format);
}

Picture paintAll(const QList<Placed> &symbols, QSize size)
{
    Picture picture{QImage(size, QImage::Format_RGB32), {}};
    picture.image.fill(Qt::white);
    QPainter painter(&picture.image);
    for (const Placed &symbol : symbols) {
        // Each symbol is first painted at (0, 0) on a canvas of its own. The canvas can be set
        // only after symbolRect() has worked out the size from the modules and the module size.
        SymbolLayout layout;
        layout.origin = QPoint(0, 0);
        layout.moduleSize = modulesAreBars(symbol.writerFormat) ? 3 : 6;
        const ZXing::BitMatrix modules = writeModules(symbol.writerFormat, symbol.content);
        const QRect rect = symbolRect(modules, layout);
        layout.canvas = rect.size();
        painter.drawImage(symbol.origin, paintModules(modules, layout));
        // The rectangle was computed at (0, 0), so it gets the same shift as the drawn image.
        picture.painted.append(rect.translated(symbol.origin));
    }
    return picture;
}

using F = ZXing::BarcodeFormat;
const Placed qr{F::QRCode, L"Zebrik several codes", {}, Format::QRCode, QStringLiteral("Zebrik several codes")};
const Placed dataMatrix{F::DataMatrix, L"Data Matrix 2", {}, Format::DataMatrix, QStringLiteral("Data Matrix 2")};

const Placed secondQr{F::QRCode, L"A second QR Code", {}, Format::QRCode, QStringLiteral("A second QR Code")};
const Placed code128{F::Code128, L"CODE128-4", {}, Format::Code128, QStringLiteral("CODE128-4")};
// The writer is given 12 digits and the check digit is added: the digits weighted 1 and 3 in turn
// sum to 83, and 7 completes that to 90, hence the 7 at the end of the text.
const Placed ean13{F::EAN13, L"590123412345", {}, Format::EAN13, QStringLiteral("5901234123457")};

// The symbol is taken by value, so the shared constants keep their empty origin and can stand in
// several rows.
Placed at(Placed symbol, QPoint origin)
{
    symbol.origin = origin;
    return symbol;
}

} // namespace

// Lets addColumn() and QFETCH carry the list. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Placed>)

class tst_ScanAll : public QObject
{
    Q_OBJECT

private slots:
    void everySymbolOnceInReadingOrder_data();
    void everySymbolOnceInReadingOrder();
    void nothingToRead();
};

// The order of each list is itself the expected result: lines from top to bottom, and from left to
// right within a line. A new row must list its symbols that way, whatever their exact heights.
void tst_ScanAll::everySymbolOnceInReadingOrder_data()
{
    QTest::addColumn<QList<Placed>>("symbols"); // in reading order
    QTest::addColumn<QSize>("size");

    QTest::newRow("QR Code beside Code 128")
        << QList<Placed>{at(qr, {40, 40}), at(code128, {300, 60})} << QSize(700, 250);
    QTest::newRow("Code 128 above QR Code")
        << QList<Placed>{at(code128, {60, 30}), at(qr, {80, 200})} << QSize(500, 400);
    QTest::newRow("Data Matrix beside EAN-13")
        << QList<Placed>{at(dataMatrix, {40, 40}), at(ean13, {260, 50})} << QSize(640, 240);
    // The right-hand symbols stand a little higher than the left-hand ones:
    // still one line each.
    // zxing-cpp 1.4 finds a Data Matrix or Aztec symbol among several others
    // only by chance (its detectors start from the middle of the picture).
    QTest::newRow("four: QR Code, Code 128 / EAN-13, QR Code")
        << QList<Placed>{at(qr, {40, 50}), at(code128, {300, 40}), at(ean13, {40, 330}), at(secondQr, {400, 320})}
        << QSize(760, 500);
    QTest::newRow("four: QR Code, EAN-13 / Code 128, QR Code")
        << QList<Placed>{at(secondQr, {100, 60}), at(ean13, {400, 40}), at(code128, {40, 260}), at(qr, {500, 250})}
        << QSize(760, 460);
}

void tst_ScanAll::everySymbolOnceInReadingOrder()
{
    QFETCH(QList<Placed>, symbols);
    QFETCH(QSize, size);
    const Picture picture = paintAll(symbols, size);

    // Each symbology reads in this picture: one symbol of it.
    for (const Placed &symbol : symbols) {
        // With two QR Codes in the picture either may be returned, so the text is compared with
        // every placed symbol of the format, not just with the current one.
        const QString text = ImageScanner::scan(picture.image, symbol.format).text();
        QVERIFY2(std::any_of(symbols.begin(), symbols.end(),
                             [&](const Placed &other) { return other.format == symbol.format && other.text == text; }),
                 qPrintable(symbol.text));
    }
    const QList<ScanResult> results = ImageScanner::scanAll(picture.image);
    QStringList found;
    for (const ScanResult &result : results)
        found.append(result.text());

    QStringList expected;
    for (const Placed &symbol : symbols)
        expected.append(symbol.text);
    // One comparison catches missing, repeated and misordered symbols. It also leaves the test on
    // a mismatch, which keeps the indexes into symbols and painted below in range.
    QCOMPARE(found, expected);
    for (qsizetype i = 0; i < results.size(); ++i) {
        QCOMPARE(results.at(i).format(), symbols.at(i).format);
        // The reported rectangle may be smaller than the painted one but must not reach outside
        // it, so a result carrying a neighbour's place fails.
        QVERIFY2(picture.painted.at(i).contains(results.at(i).boundingRect()), qPrintable(expected.at(i)));
    }

    // The same picture through scan(): one of them.
    const ScanResult one = ImageScanner::scan(picture.image);
    QVERIFY(expected.contains(one.text()));
    // A request for one symbology gives only its symbol.
    const QList<ScanResult> only = ImageScanner::scanAll(picture.image, symbols.last().format);
    // In the rows of four the last symbol is a QR Code and so is one other, so two texts are
    // expected, still in reading order. The rows of two expect one.
    QStringList onlyFound;
    for (const ScanResult &result : only)
        onlyFound.append(result.text());
    QStringList onlyExpected;
    for (const Placed &symbol : symbols) {
        if (symbol.format == symbols.last().format)
            onlyExpected.append(symbol.text);
    }
    QCOMPARE(onlyFound, onlyExpected);
}

void tst_ScanAll::nothingToRead()
{
    QImage blank(640, 480, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(ImageScanner::scanAll(blank).isEmpty());
    // A null image gives an empty list, just as a blank one does.
    QVERIFY(ImageScanner::scanAll(QImage()).isEmpty());
}

QTEST_MAIN(tst_ScanAll)
#include "tst_scanall.moc"
