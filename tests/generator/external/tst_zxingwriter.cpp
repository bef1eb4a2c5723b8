// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <external/zxingwriter_p.h>

#include <QtTest/QtTest>

using namespace Zebrik;

class tst_ZXingWriter : public QObject
{
    Q_OBJECT

private slots:
    void toWideString_data();
    void toWideString();
    void matrixToImage();
    void refusedContentGivesNullImage();
};

void tst_ZXingWriter::toWideString_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<std::wstring>("expected");

    QTest::newRow("ASCII text") << QVariant(QStringLiteral("AB1")) << std::wstring(L"AB1");
    QTest::newRow("text with a BMP character") << QVariant(QStringLiteral("é中")) << std::wstring(L"\u00e9\u4e2d");
    QTest::newRow("text outside the BMP: one character per code point")
        << QVariant(QStringLiteral("a😀b")) << std::wstring{L'a', wchar_t(0x1F600), L'b'};
    QTest::newRow("unpaired surrogates: one character each")
        << QVariant(QString::fromUtf16(u"a\xDC00\xD800"
                                       u"b\xD83D"))
        << std::wstring{L'a', wchar_t(0xFFFD), wchar_t(0xFFFD), L'b', wchar_t(0xFFFD)};
    QTest::newRow("bytes 0x80-0xFF stay 128-255")
        << QVariant(QByteArray("\x00\x7f\x80\xe9\xff", 5))
        << std::wstring{wchar_t(0), wchar_t(0x7f), wchar_t(0x80), wchar_t(0xe9), wchar_t(0xff)};
    QTest::newRow("bytes are not decoded as UTF-8")
        << QVariant(QByteArray("\xc3\xa9")) << std::wstring{wchar_t(0xc3), wchar_t(0xa9)};
    QTest::newRow("no payload") << QVariant() << std::wstring();
    QTest::newRow("another type") << QVariant(42) << std::wstring();
}

void tst_ZXingWriter::toWideString()
{
    QFETCH(QVariant, payload);
    QFETCH(std::wstring, expected);
    QVERIFY(Zebrik::toWideString(payload) == expected);
    QCOMPARE(Zebrik::wideCharacterCount(payload), qsizetype(expected.size()));
}

void tst_ZXingWriter::matrixToImage()
{
    ZXing::BitMatrix matrix(5, 3);
    matrix.set(0, 0);
    matrix.set(4, 0);
    matrix.set(2, 1);
    matrix.set(1, 2);
    // Semi-transparent colours: only their RGB values are used.
    const QColor foreground(10, 20, 30, 100);
    const QColor background(200, 210, 220, 0);
    const QImage image = Zebrik::matrixToImage(matrix, foreground, background);

    QCOMPARE(image.size(), QSize(5, 3));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            QCOMPARE(image.pixel(x, y), matrix.get(x, y) ? qRgb(10, 20, 30) : qRgb(200, 210, 220));
    }
}

void tst_ZXingWriter::refusedContentGivesNullImage()
{
    const ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::EAN13);
    QVERIFY(renderWithWriter(writer, QVariant(QStringLiteral("letters")), 1, 1, Qt::black, Qt::white).isNull());
    QVERIFY(!renderWithWriter(writer, QVariant(QStringLiteral("5901234123457")), 1, 1, Qt::black, Qt::white).isNull());
}

QTEST_GUILESS_MAIN(tst_ZXingWriter)
#include "tst_zxingwriter.moc"
