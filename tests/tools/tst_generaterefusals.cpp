// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// `zebrik generate` names the reason when it makes no symbol or no image.

#include "toolrun.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using ZebrikTest::Run;
using ZebrikTest::runTool;

// Drives `zebrik generate` with input that it has to turn down and checks that the refusal is
// clear and leaves nothing behind. Qt Test calls refusal() once for each row that refusal_data()
// adds, and a row carries the options, the data, the standard input and the phrases to look for.
// Every row must end with exit code 1, a single line of standard error that starts with the
// command's name, and an empty output folder.
class tst_GenerateRefusals : public QObject
{
    Q_OBJECT

private slots:
    void refusal_data();
    void refusal();
};

void tst_GenerateRefusals::refusal_data()
{
    QTest::addColumn<QStringList>("options"); // before --output FILE DATA
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("input"); // standard input, for DATA '-'
    QTest::addColumn<QStringList>("said"); // each must be in the message

    using L = QStringList;
    QTest::newRow("empty payload") << L{"--type", "code128"} << "" << QByteArray() << L{"the payload is empty"};
    // One digit more than the 7089 that the message must name, so the row sits right at the limit.
    QTest::newRow("too long for QR Code, with the limit") << L{"--type", "qrcode"} << QString(7090, QLatin1Char('7'))
                                                          << QByteArray() << L{"too long for QR Code", "7089 digits"};
    QTest::newRow("too long for Aztec Code")
        << L{"--type", "aztec"} << QString(5000, QLatin1Char('A')) << QByteArray() << L{"too long for Aztec Code"};
    // Positions are counted from 1: the asterisk in AB*C has index 2 and is reported at position
    // 3.
    QTest::newRow("Code 39, character and position")
        << L{"--type", "code39"} << "AB*C" << QByteArray() << L{"Code 39 cannot encode \"*\"", "at position 3"};
    QTest::newRow("Code 93, character outside ASCII")
        << L{"--type", "code93"} << "Ünï" << QByteArray() << L{"Code 93 cannot encode \"Ü\"", "at position 1"};
    QTest::newRow("Code 128, character outside Latin-1")
        << L{"--type", "code128"} << "A€B" << QByteArray() << L{"Code 128 cannot encode \"€\"", "at position 2"};
    // The digits 400638133393, weighted 1 and 3 in turn, add up to 89, and 1 more makes a multiple
    // of ten. The payload ends in 2 instead.
    QTest::newRow("EAN-13, wrong check digit with the expected one")
        << L{"--type", "ean13"} << "4006381333932" << QByteArray() << L{"check digit of 400638133393 is 1, not 2"};
    QTest::newRow("EAN-13, not digits") << L{"--type", "ean13"} << "letters" << QByteArray()
                                        << L{"EAN-13 cannot encode \"l\"", "at position 1"};
    QTest::newRow("EAN-13, wrong length")
        << L{"--type", "ean13"} << "12345" << QByteArray() << L{"EAN-13 takes 12 digits"};
    QTest::newRow("ITF, odd number of digits")
        << L{"--type", "itf"} << "1234567" << QByteArray() << L{"even number of digits"};
    // Only the width is at fault here: 80 is below 88, while a height of 40 is well above 1.
    QTest::newRow("size too small, with the minimum")
        << L{"--type", "code128", "--size", "80x40"} << "ABC" << QByteArray()
        << L{"size 80x40 is too small", "the minimum size is 88x1"};
    QTest::newRow("requested size too large for an image")
        << L{"--type", "qrcode", "--size", "100000x100000"} << "ABC" << QByteArray()
        << L{"cannot make an image of 100000x100000", "would exceed"};
    // A million digits: one row of 5.5 million modules fits an image, but
    // not at the preferred two pixels per module and 50 pixels high.
    QTest::newRow("symbol too large for an image at the preferred size")
        << L{"--type", "code128"} << "-" << QByteArray(1000000, '7')
        << L{"too large for an image at its preferred size", "would exceed", "--size"};
}

void tst_GenerateRefusals::refusal()
{
    QFETCH(QStringList, options);
    QFETCH(QString, data);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, said);

    // A new folder for each row, so that the listing at the end shows what this run alone left.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("symbol.png"));
    const Run run = runTool(QStringList{"generate"} + options + QStringList{"--output", output, data}, input);
    QCOMPARE(run.exitCode, 1);
    // All phrases are looked for separately, so the wording between them may change without
    // breaking the test.
    for (const QString &part : said)
        QVERIFY2(run.standardError.contains(part), qPrintable(run.standardError));
    // One line, the tool's own: no log line of the library beside it.
    QCOMPARE(run.standardError.count(QLatin1Char('\n')), 1);
    QVERIFY(run.standardError.startsWith(QLatin1String("zebrik generate: ")));
    // Hidden entries are listed too, so a leftover temporary file would fail the row just as an
    // image would.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(tst_GenerateRefusals)
#include "tst_generaterefusals.moc"
