// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// ITF reads checked for quiet zones beside the scan line: a line that crosses
// a tilted symbol through its long edge reads a shorter symbol of its own,
// which Interleaved 2 of 5 (no check character, any even length) cannot
// tell from a real one. Such reads are dropped; whole symbols are kept.

#include "symbolimage.h"

#include <Zebrik/imagescanner.h>
#include <still/checkedread_p.h>
#include <still/readpasses_p.h>
#include <still/thoroughread_p.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>

using namespace Zebrik;
using namespace ZebrikTest;

namespace {

const QString payload = QStringLiteral("98765432109876");

// An ITF symbol of payload, 3 pixels a narrow bar, @p barHeight pixels high,
// turned by @p degrees about its centre on a white picture, 8-bit grey.
QImage tiltedSymbol(int barHeight, double degrees)
{
    SymbolLayout layout;
    layout.moduleSize = 3;
    layout.linearHeight = barHeight;
    layout.origin = {36, 36};
    const QImage upright = paintModules(writeModules(ZXing::BarcodeFormat::ITF, payload.toStdWString()), layout);
    const int side = int(std::hypot(upright.width(), upright.height())) + 8;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-upright.width() / 2.0, -upright.height() / 2.0), upright);
    painter.end();
    return picture.convertToFormat(QImage::Format_Grayscale8);
}

ZXing::ImageView viewOf(const QImage &grey)
{
    return {grey.constBits(), grey.width(), grey.height(), ZXingCompat::ImageFormat::Lum, int(grey.bytesPerLine())};
}

} // namespace

class tst_CheckedRead : public QObject
{
    Q_OBJECT

private slots:
    void itfReads_data();
    void itfReads();
};

void tst_CheckedRead::itfReads_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("partialReads"); // the reader alone surely reads parts of the symbol
    QTest::addColumn<bool>("wholeRead");    // a scan line crosses the whole symbol
    // A row crosses both ends of a symbol W wide and H high turned by a
    // while H cos a > W sin a (W is about 420 pixels here). Rows near the
    // corners of a turned symbol may still read parts of it.
    QTest::newRow("upright") << tiltedSymbol(60, 0) << false << true;
    QTest::newRow("tall bars, 10°") << tiltedSymbol(300, 10) << false << true;
    QTest::newRow("tall bars, -15°") << tiltedSymbol(300, -15) << false << true;
    QTest::newRow("short bars, 4°") << tiltedSymbol(60, 4) << false << true;
    // No row crosses both ends: every row enters or leaves the symbol
    // through its long edge, and the reader alone reads parts of it.
    QTest::newRow("140 pixels high, 22°") << tiltedSymbol(140, 22) << true << false;
    QTest::newRow("140 pixels high, -22°") << tiltedSymbol(140, -22) << true << false;
    QTest::newRow("200 pixels high, 30°") << tiltedSymbol(200, 30) << true << false;
}

void tst_CheckedRead::itfReads()
{
    QFETCH(QImage, picture);
    QFETCH(bool, partialReads);
    QFETCH(bool, wholeRead);
    const ZXing::ReaderOptions options = ReadPasses::options({});

    // Every symbol the reader reads on its own is judged right: kept where it
    // is the whole payload, dropped where it is a part of it.
    const ZXing::Results raw = ReadPasses::readAll(viewOf(picture), options);
    bool sawPart = false;
    for (const ZXing::Result &result : raw) {
        QCOMPARE(result.format(), ZXing::BarcodeFormat::ITF);
        const QString text = QString::fromStdString(result.text());
        sawPart = sawPart || text != payload;
        QVERIFY2(CheckedRead::itfQuietZonesClear(viewOf(picture), result) == (text == payload), qPrintable(text));
    }
    if (partialReads)
        QVERIFY(sawPart);

    // Neither the scans nor any further read of a still picture gives a part.
    for (const ReadStrategy strategy : readStrategies) {
        const ScanResult further = scanWithStrategy(picture, {}, strategy);
        QVERIFY2(!further.hasContent() || further.text() == payload,
                 qPrintable(QStringLiteral("strategy %1: %2").arg(int(strategy)).arg(further.text())));
    }
    const ScanResult scanned = ImageScanner::scan(picture);
    QCOMPARE(scanned.text(), wholeRead ? payload : QString());
    for (const ScanResult &result : ImageScanner::scanAll(picture))
        QCOMPARE(result.text(), payload);
    QCOMPARE(CheckedRead::readOne(viewOf(picture), options).isValid(), wholeRead);
}

QTEST_MAIN(tst_CheckedRead)
#include "tst_checkedread.moc"
