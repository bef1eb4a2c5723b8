// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Micro QR Codes turned by quarter turns and small in a larger picture:
// whatever zxing-cpp's own general detector reads in these pictures, the
// scanner reads too, without running that detector (which aborts the
// process on damaged finder patterns).
#include <Zebrik/imagescanner.h>

#include <zxingcompat.h>

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <qrencode.h>

#include <cmath>
#include <memory>

using namespace Zebrik;

namespace {

// The modules of a Micro QR Code from libqrencode (dark modules set), of the
// given version (M1 to M4) and error correction level.
QImage microQrModules(const char *text, int version, QRecLevel level)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeStringMQR(text, version, level, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    QImage modules(code->width, code->width, QImage::Format_Grayscale8);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x)
            modules.setPixel(x, y, code->data[y * code->width + x] & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return modules;
}

// The symbol at @p moduleSize pixels per module, turned by @p degrees about
// its centre, painted with its centre at @p centre on a picture of @p canvas
// pixels, light grey unless another @p background is given.
QImage placed(const QImage &modules, int moduleSize, qreal degrees, QSize canvas, QPointF centre,
              QColor background = QColor(235, 235, 235))
{
    QImage picture(canvas, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, degrees != 0 && int(degrees) % 90 != 0);
    painter.translate(centre);
    painter.rotate(degrees);
    const qreal side = modules.width() * moduleSize;
    // A white quiet zone of two modules (ISO/IEC 18004:2015, 6.3.8).
    painter.fillRect(
        QRectF(-side / 2 - 2 * moduleSize, -side / 2 - 2 * moduleSize, side + 4 * moduleSize, side + 4 * moduleSize),
        Qt::white);
    painter.drawImage(QRectF(-side / 2, -side / 2, side, side), modules);
    return picture;
}

ZXing::Result readByGeneralDetector(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ReaderOptions options;
    options.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    return ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                               ZXingCompat::ImageFormat::Lum, int(grey.bytesPerLine())),
                              options);
}

struct Symbol
{
    const char *name;
    const char *text;
    int version;
    QRecLevel level;
};

// One symbol of each size, 11 to 17 modules (ISO/IEC 18004:2015, Table 1).
const Symbol symbols[] = {
    {"M1", "12345", 1, QR_ECLEVEL_L},
    {"M2", "ZEBRIK", 2, QR_ECLEVEL_L},
    {"M3", "Zebrik 7", 3, QR_ECLEVEL_M},
    {"M4", "zebrik.example", 4, QR_ECLEVEL_L},
};

} // namespace

class tst_MicroQrCode : public QObject
{
    Q_OBJECT

private slots:
    void readWhereTheReaderReads_data();
    void readWhereTheReaderReads();
    void readTurned_data();
    void readTurned();
    void severalInOnePicture();

private:
    void verifyScanned(const QImage &picture, const QString &text, QPointF centre);
};

void tst_MicroQrCode::readWhereTheReaderReads_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("centre");

    for (const Symbol &symbol : symbols) {
        const QImage modules = microQrModules(symbol.text, symbol.version, symbol.level);
        QVERIFY2(!modules.isNull(), symbol.name);
        const QString text = QString::fromLatin1(symbol.text);
        const int side = modules.width() * 6 + 24;
        // One pixel a module, upright and alone: the finder pattern search
        // looks at every sixth row and sees it only by chance, the
        // pure-symbol detector reads it on the whole picture.
        for (const QSize canvas : {QSize(64, 48), QSize(640, 480)}) {
            const QPointF centre(canvas.width() * 0.55, canvas.height() * 0.45);
            QTest::addRow("%s alone, 1 px modules, %dx%d", symbol.name, canvas.width(), canvas.height())
                << placed(modules, 1, 0, canvas, centre, Qt::white) << text << centre;
        }
        for (int degrees : {0, 90, 180, 270}) {
            // Alone in the picture, as the pure-symbol detector wants it.
            QTest::addRow("%s alone, %d degrees", symbol.name, degrees)
                << placed(modules, 6, degrees, QSize(side, side), QPointF(side / 2.0, side / 2.0)) << text
                << QPointF(side / 2.0, side / 2.0);
            // Small in a larger picture, off centre.
            for (int moduleSize : {2, 4}) {
                const QPointF centre(430, 170);
                QTest::addRow("%s small, %d px modules, %d degrees", symbol.name, moduleSize, degrees)
                    << placed(modules, moduleSize, degrees, QSize(640, 480), centre) << text << centre;
            }
        }
    }
}

void tst_MicroQrCode::readWhereTheReaderReads()
{
    QFETCH(QImage, picture);
    QFETCH(QString, text);
    QFETCH(QPointF, centre);

    // The pictures are clean: the general detector reads them all.
    const ZXing::Result reference = readByGeneralDetector(picture);
    QVERIFY(reference.isValid());
    QCOMPARE(QString::fromStdString(reference.text()), text);

    verifyScanned(picture, text, centre);
}

// The scanner reads @p text in @p picture, in both a colour and a grey
// layout, with its rectangle within the picture and around @p centre.
void tst_MicroQrCode::verifyScanned(const QImage &picture, const QString &text, QPointF centre)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        const QImage converted = picture.convertToFormat(format);
        const ScanResult result = ImageScanner::scan(converted);
        QCOMPARE(result.text(), text);
        QCOMPARE(result.format(), Format::NoFormat); // Micro QR Code has no name in the enumeration
        QVERIFY(QRect(QPoint(0, 0), picture.size()).contains(result.boundingRect()));
        QVERIFY2(result.boundingRect().contains(centre.toPoint()), "the rectangle is not around the symbol");
        if (QTest::currentTestFailed())
            return;

        const QList<ScanResult> all = ImageScanner::scanAll(converted);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().text(), text);
    }
}

void tst_MicroQrCode::readTurned_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<qreal>("extent");
    QTest::addColumn<int>("moduleSize");

    // A symbol held askew, as a hand or a label printer places it: turned
    // by a few degrees either way, by a few off a quarter turn, or by any
    // angle, small in a larger picture. The general detector misses many of
    // these (most M3 and M4 symbols of 3-pixel modules).
    for (const Symbol &symbol : symbols) {
        const QImage modules = microQrModules(symbol.text, symbol.version, symbol.level);
        QVERIFY2(!modules.isNull(), symbol.name);
        const QString text = QString::fromLatin1(symbol.text);
        const QPointF centre(250, 190);
        for (qreal degrees : {-5.0, -3.0, -1.5, 1.5, 3.0, 5.0, 87.0, 183.0, 266.0, 10.0, -12.0, 22.5, 30.0, -37.0, 45.0,
                              60.0, 135.0, 200.0}) {
            for (int moduleSize : {3, 5, 9}) {
                // The side of the upright square the turned symbol covers.
                const qreal radians = qDegreesToRadians(degrees);
                const qreal extent =
                    modules.width() * moduleSize * (std::abs(std::cos(radians)) + std::abs(std::sin(radians)));
                QTest::addRow("%s, %d px modules, %g degrees", symbol.name, moduleSize, degrees)
                    << placed(modules, moduleSize, degrees, QSize(480, 360), centre) << text << centre << extent
                    << moduleSize;
            }
        }
    }
}

void tst_MicroQrCode::readTurned()
{
    QFETCH(QImage, picture);
    QFETCH(QString, text);
    QFETCH(QPointF, centre);
    QFETCH(qreal, extent);
    QFETCH(int, moduleSize);

    verifyScanned(picture, text, centre);
    if (QTest::currentTestFailed())
        return;
    // The rectangle is the turned symbol's, to a module or so.
    const QRect rect = ImageScanner::scan(picture).boundingRect();
    QVERIFY2(std::abs(rect.width() - extent) <= 2 * moduleSize, qPrintable(QString::number(rect.width())));
    QVERIFY2(std::abs(rect.height() - extent) <= 2 * moduleSize, qPrintable(QString::number(rect.height())));
}

void tst_MicroQrCode::severalInOnePicture()
{
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // Each in a turn of its own: upright, by a quarter turn and by
        // angles between.
        const int turns[] = {0, 30, 180, 315};
        for (int i = 0; i < 4; ++i) {
            const Symbol &symbol = symbols[i];
            const QImage modules = microQrModules(symbol.text, symbol.version, symbol.level);
            const QImage one = placed(modules, 4, turns[i], QSize(120, 120), QPointF(60, 60), Qt::white);
            painter.drawImage(40 + 180 * i, 100 + 10 * i, one);
        }
    }
    const QList<ScanResult> all = ImageScanner::scanAll(picture);
    QStringList texts;
    for (const ScanResult &result : all)
        texts.append(result.text());
    QCOMPARE(texts, QStringList({"12345", "ZEBRIK", "Zebrik 7", "zebrik.example"}));
}

QTEST_MAIN(tst_MicroQrCode)
#include "tst_microqrcode.moc"
