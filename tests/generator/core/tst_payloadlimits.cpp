// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Payloads of megabytes for every symbology: each encoder either makes the
// symbol the symbology holds or gives no symbol, without hanging or running
// out of memory. (scripts/payload-limits.sh measures their time and memory.)
#include <Zebrik/barcode.h>

#include <QtTest/QtTest>

using namespace Zebrik;

class tst_PayloadLimits : public QObject
{
    Q_OBJECT

private slots:
    void megabytesOfDigits_data();
    void megabytesOfDigits();
};

void tst_PayloadLimits::megabytesOfDigits_data()
{
    QTest::addColumn<BarcodeType>("type");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("holdsSymbol");

    constexpr int OneMB = 1'000'000;
    constexpr int TenMB = 10'000'000;
    // The matrix codes and EAN-13 and ITF have a capacity far below a
    // megabyte. Code 39, Code 93, Code 128 and Codabar have no length limit,
    // so they make a symbol as long as a QImage row can be: about 67 million
    // pixels at 32 bits, which ten million Code 128 digits in code set C fit
    // and ten million characters of the others do not.
    struct Row
    {
        const char *name;
        BarcodeType type;
        bool holdsOneMB;
        bool holdsTenMB;
    };
    const Row rows[] = {
        {"QR Code", BarcodeType::QRCode, false, false}, {"Data Matrix", BarcodeType::DataMatrix, false, false},
        {"Aztec", BarcodeType::Aztec, false, false},    {"Code 39", BarcodeType::Code39, true, false},
        {"Code 93", BarcodeType::Code93, true, false},  {"Code 128", BarcodeType::Code128, true, true},
        {"PDF417", BarcodeType::PDF417, false, false},  {"EAN-13", BarcodeType::EAN13, false, false},
        {"ITF", BarcodeType::ITF, false, false},        {"Codabar", BarcodeType::Codabar, true, false},
    };
    for (const Row &row : rows) {
        QTest::addRow("%s, 1 MB", row.name) << row.type << OneMB << row.holdsOneMB;
        QTest::addRow("%s, 10 MB", row.name) << row.type << TenMB << row.holdsTenMB;
    }
}

void tst_PayloadLimits::megabytesOfDigits()
{
    QFETCH(BarcodeType, type);
    QFETCH(int, bytes);
    QFETCH(bool, holdsSymbol);

    QByteArray digits(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        digits[i] = char('0' + i % 10);
    std::optional<Barcode> barcode = Barcode::create(type);
    barcode->setData(digits);

    const QSizeF size = barcode->minimumSize();
    QCOMPARE(!size.isEmpty(), holdsSymbol);
    if (holdsSymbol) {
        // One bar code row at least a module per digit wide (half one in
        // Code 128's code set C), one pixel high.
        QVERIFY(size.width() >= bytes / 2);
        QCOMPARE(size.height(), 1.0);
    }
    // Too wide for an ordinary request, or no symbol at all.
    QVERIFY(barcode->toImage(QSizeF(4000, 4000)).isNull());
}

QTEST_GUILESS_MAIN(tst_PayloadLimits)
#include "tst_payloadlimits.moc"
