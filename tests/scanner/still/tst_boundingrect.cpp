// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The bounding rectangle of every symbology, on symbols painted at known
// places: it covers the painted modules and never reaches outside the image.

#include "symbolimage.h"

#include <Zebrik/imagescanner.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <qrencode.h>

#include <memory>

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

// Pairs a generated picture with the pixel rectangle its modules were painted in, then scans the
// picture and compares the reported rectangle with the painted one. Two helpers build such pairs,
// one through ZXing's writer and one through libqrencode. The data function turns them into rows,
// and the test function checks one row at a time. A flag in each row chooses between comparing all
// four sides exactly and the looser rule for linear symbols.
struct Symbol
{
    QImage image;
    QRect painted; // the pixels the modules cover
};

// The same layout goes to the painting and to the rectangle, so the two cannot disagree about
// origin or module size.
Symbol zxingSymbol(ZXing::BarcodeFormat format, const std::wstring &content, QPoint origin, int moduleSize,
                   QSize canvas = {})
{
    SymbolLayout layout;
    layout.origin = origin;
    layout.moduleSize = moduleSize;
    layout.canvas = canvas;
    const ZXing::BitMatrix modules = writeModules(format, content);
    return {paintModules(modules, layout), symbolRect(modules, layout)};
}

// A Micro QR Code from libqrencode; the pure-symbol reader wants it alone.
Symbol microQrSymbol(const char *text, QPoint origin, int moduleSize)
{
    // Version 0 lets libqrencode choose the smallest symbol that holds the text. The result is
    // released with QRcode_free, also on the early return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeStringMQR(text, 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    // An empty Symbol carries a null image, which perSymbology() rejects before it scans.
    if (!code)
        return {};
    const QRect painted(origin, QSize(code->width, code->width) * moduleSize);
    // The origin serves as the margin on both sides of each axis. A code of 15 modules at 3 pixels
    // is 45 pixels wide, so origin (11, 13) gives a picture of 67 by 71 pixels.
    QImage image(painted.size() + QSize(2 * origin.x(), 2 * origin.y()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of each byte says whether the module is dark; libqrencode uses
            // the others to mark what kind of module it is.
            if (code->data[y * code->width + x] & 1)
                painter.fillRect(origin.x() + x * moduleSize, origin.y() + y * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
        }
    }
    return {image, painted};
}

// Writes size before position: QRect(37, 23, 50, 40) becomes "50x40+37+23".
QString describe(const QRect &rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

class tst_BoundingRect : public QObject
{
    Q_OBJECT

private slots:
    void perSymbology_data();
    void perSymbology();
};

void tst_BoundingRect::perSymbology_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("painted");
    // Two-dimensional symbols give all four sides exactly; linear ones their
    // left and right ends, and rows somewhere within the bars.
    QTest::addColumn<bool>("twoDimensional");

    using F = ZXing::BarcodeFormat;
    // The EAN and UPC contents leave out the check digit, so EAN-13 has 12 digits here. ITF
    // encodes digits in pairs and needs an even number of them, 14 here.
    const struct
    {
        const char *name;
        F format;
        const wchar_t *content;
        bool twoDimensional;
    } symbols[] = {
        {"QR Code", F::QRCode, L"Zebrik bounding rectangle", true},
        {"Data Matrix", F::DataMatrix, L"Zebrik bounding rectangle", true},
        {"Aztec", F::Aztec, L"Zebrik bounding rectangle", true},
        {"PDF417", F::PDF417, L"Zebrik", true},
        {"Code 39", F::Code39, L"ZEBRIK-39", false},
        {"Code 93", F::Code93, L"ZEBRIK-93", false},
        {"Code 128", F::Code128, L"Zebrik 128", false},
        {"Codabar", F::Codabar, L"A123456B", false},
        {"EAN-8", F::EAN8, L"9638507", false},
        {"EAN-13", F::EAN13, L"590123412345", false},
        {"UPC-A", F::UPCA, L"03600029145", false},
        {"UPC-E", F::UPCE, L"0123456", false},
        {"ITF", F::ITF, L"12345678901231", false},
    };
    for (const auto &symbol : symbols) {
        for (int moduleSize : {2, 3}) {
            // Odd offsets, so that neither edge falls on a round number.
            const Symbol painted = zxingSymbol(symbol.format, symbol.content, QPoint(37, 23), moduleSize);
            QTest::addRow("%s, %d px modules", symbol.name, moduleSize)
                << painted.image << painted.painted << symbol.twoDimensional;
        }
    }
    for (int moduleSize : {3, 5}) {
        const Symbol micro = microQrSymbol("ZEBRIK 7", QPoint(11, 13), moduleSize);
        QTest::addRow("Micro QR Code, %d px modules", moduleSize) << micro.image << micro.painted << true;
    }

    // Symbols filling their picture to the last pixel: the rectangle is the
    // whole picture, not one pixel beyond it.
    const Symbol aztec = zxingSymbol(F::Aztec, L"Zebrik", QPoint(0, 0), 40, QSize(600, 600));
    // The symbol fills the canvas only if it is 15 modules a side (600 / 40). A payload that needs
    // a larger symbol fails here, not later as a puzzling scan result.
    QCOMPARE(aztec.painted, QRect(0, 0, 600, 600));
    QTest::newRow("Aztec filling 600x600") << aztec.image << aztec.painted << true;
    // Written once beforehand only to learn the module count, which sets the canvas at 10 pixels a
    // module. The text must match the one on the next line, or the canvas may no longer fit.
    const ZXing::BitMatrix qr = writeModules(F::QRCode, L"Zebrik");
    const Symbol filledQr = zxingSymbol(F::QRCode, L"Zebrik", QPoint(0, 0), 10, QSize(qr.width(), qr.height()) * 10);
    QTest::newRow("QR Code filling its picture") << filledQr.image << filledQr.painted << true;
}

void tst_BoundingRect::perSymbology()
{
    QFETCH(QImage, image);
    QFETCH(QRect, painted);
    QFETCH(bool, twoDimensional);
    QVERIFY(!image.isNull());

    const ScanResult result = ImageScanner::scan(image);
    QVERIFY(result.hasContent());
    const QRect found = result.boundingRect();
    const QString message = QStringLiteral("found %1, painted %2 in %3x%4")
                                .arg(describe(found), describe(painted))
                                .arg(image.width())
                                .arg(image.height());
    // A null rectangle is not contained in any other, so this also fails when the scan reports no
    // place.
    QVERIFY2(image.rect().contains(found), qPrintable(message));
    if (twoDimensional) {
        QVERIFY2(found == painted, qPrintable(message));
    } else {
        // QRect's right() is the last pixel inside, left + width - 1, so both ends are compared by
        // the outermost painted pixels.
        QVERIFY2(found.left() == painted.left() && found.right() == painted.right(), qPrintable(message));
        QVERIFY2(found.top() >= painted.top() && found.bottom() <= painted.bottom(), qPrintable(message));
    }
}

QTEST_MAIN(tst_BoundingRect)
#include "tst_boundingrect.moc"
