// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

// Rows of "payload in, exactly that payload out, or a refusal" and their
// check through the ZXing reader and the independent readers zbarimg (ZBar)
// and dmtxread (dmtx-utils).

#include <Zebrik/barcode.h>

#include <symbolreader.h>

#include <QtCore/QProcess>

#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <algorithm>

namespace FidelitySupport {

/// Which independent reader also judges a row.
enum class ZBar { Reads, Skip };
enum class Dmtx { Reads, Skip };

/// Columns: "payload" (QString or QByteArray), "expected" (the text, as a
/// QString, or the bytes, as a QByteArray, that the readers must return; an
/// invalid QVariant for a refusal) and "refusal" (the end of errorString()).
inline void addColumns()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("refusal");
}

inline void addExact(const char *name, const QVariant &payload, const QVariant &expected)
{
    QTest::newRow(name) << payload << expected << QString();
}

inline void addRefused(const char *name, const QVariant &payload, const QString &refusal)
{
    QTest::newRow(name) << payload << QVariant() << refusal;
}

/// Bytes 0x00 to 0x7F in order.
inline QByteArray asciiBytes()
{
    QByteArray bytes;
    for (int byte = 0; byte < 0x80; ++byte)
        bytes.append(char(byte));
    return bytes;
}

/// Bytes 0x00 to 0xFF in order.
inline QByteArray allBytes()
{
    QByteArray bytes;
    for (int byte = 0; byte < 0x100; ++byte)
        bytes.append(char(byte));
    return bytes;
}

/// Bytes 0xFF down to 0x00.
inline QByteArray reversedBytes()
{
    QByteArray bytes = allBytes();
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

inline Zebrik::Barcode makeBarcode(Zebrik::BarcodeType type, const QVariant &payload)
{
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    if (payload.metaType().id() == QMetaType::QByteArray)
        barcode->setData(payload.toByteArray());
    else
        barcode->setData(payload.toString());
    return std::move(*barcode);
}

/// The symbol large enough for every reader: linear symbols two pixels per
/// module and 60 high, matrix symbols four pixels per module.
inline QImage readableImage(Zebrik::Barcode &barcode)
{
    const QSizeF minimum = barcode.minimumSize();
    if (barcode.dimensions() == Zebrik::Dimensionality::Linear)
        return barcode.toImage(QSizeF(minimum.width() * 2, 60));
    return barcode.toImage(minimum * 4);
}

/// What @p program prints for @p image saved as PNG with a white border;
/// a null array when it exits with an error.
inline QByteArray runReader(const QString &program, const QStringList &arguments, const QImage &image)
{
    QImage canvas(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            canvas.setPixel(x + 20, y + 20, image.pixel(x, y));
    }
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("symbol.png"));
    if (!canvas.save(file))
        return QByteArray();
    QProcess process;
    process.start(program, arguments + QStringList{file});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

/// Checks the current row: a refusal gives a null image, InvalidCharacter
/// (or @p refusalError) with the row's reason, and a warning naming it; any
/// other row decodes to exactly the expected payload with the ZXing reader
/// and, where asked, with zbarimg and dmtxread.
inline void verifyRow(Zebrik::BarcodeType type, ZXing::BarcodeFormat format, ZBar zbar, Dmtx dmtx = Dmtx::Skip,
                      Zebrik::BarcodeError refusalError = Zebrik::BarcodeError::InvalidCharacter)
{
    QFETCH(QVariant, payload);
    QFETCH(QVariant, expected);
    QFETCH(QString, refusal);

    Zebrik::Barcode barcode = makeBarcode(type, payload);
    if (!refusal.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusal) + u'$'));
        QVERIFY(barcode.toImage(QSizeF(100000, 100)).isNull());
        QCOMPARE(barcode.error(), refusalError);
        QVERIFY2(barcode.errorString().endsWith(refusal), qPrintable(barcode.errorString()));
        return;
    }

    const QImage image = readableImage(barcode);
    QVERIFY2(!image.isNull(), qPrintable(barcode.errorString()));
    const ZebrikTest::Reading reading = ZebrikTest::readSymbol(image, format);
    QVERIFY(reading.valid);
    const bool isText = expected.metaType().id() == QMetaType::QString;
    if (isText)
        QCOMPARE(reading.text, expected.toString());
    else
        QCOMPARE(reading.bytes, expected.toByteArray());

    if (zbar == ZBar::Reads) {
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty())
            QSKIP("zbarimg (ZBar) is not installed");
        const QByteArray output = runReader(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q")}, image);
        // zbarimg ends every symbol with a newline.
        const QByteArray wanted = (isText ? expected.toString().toUtf8() : expected.toByteArray()) + '\n';
        QCOMPARE(output, wanted);
    }
    if (dmtx == Dmtx::Reads) {
        const QString dmtxread = QStandardPaths::findExecutable(QStringLiteral("dmtxread"));
        if (dmtxread.isEmpty())
            QSKIP("dmtxread (dmtx-utils) is not installed");
        const QByteArray output = runReader(dmtxread, {}, image);
        QCOMPARE(output, isText ? expected.toString().toUtf8() : expected.toByteArray());
    }
}

} // namespace FidelitySupport
