// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "toolrun.h"

#include <QtTest/QtTest>

using ZebrikTest::Run;
using ZebrikTest::runTool;

// Runs `zebrik mecard` on one text per row and compares the listing it prints or the reason it
// gives for failing. Qt Test feeds the rows of mecard_data() to mecard(), which checks the exit
// code first and then the output streams. Code 1 stands for text that is not a usable MECARD and
// code 2 for a wrong command line.
class tst_MeCardCommand : public QObject
{
    Q_OBJECT

private slots:
    void mecard_data();
    void mecard();
};

void tst_MeCardCommand::mecard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // the whole standard output, when the exit code is 0
    QTest::addColumn<QString>("message"); // expected in standard error otherwise

    // N comes before TEL although it stands later in the text, and the two TEL values keep their
    // own order.
    QTest::newRow("header, then keys sorted with one line per value")
        << QStringList{"mecard", "MECARD:TEL:1;N:Doe,John;TEL:2;;"} << 0
        << QStringLiteral("header: MECARD\nN: Doe,John\nTEL: 1\nTEL: 2\n") << QString();
    // The quotes go, the escaped semicolon becomes part of the value, and URL is listed although
    // it has no value. The last field needs no closing semicolon.
    QTest::newRow("escapes, quotes and an empty value")
        << QStringList{"mecard", "MECARD:N:\"Doe\";NOTE:a\\;b;URL:;EMAIL:x@y.z"} << 0
        << QStringLiteral("header: MECARD\nEMAIL: x@y.z\nN: Doe\nNOTE: a;b\nURL: \n") << QString();
    // The value a\b, written with an escaped backslash, is printed with the backslash doubled, so
    // it cannot be confused with the \t and \r printed for real control characters.
    QTest::newRow("a line break cannot forge a line")
        << QStringList{"mecard", "MECARD:N:Doe\nTEL: 666;NOTE:a\\\\b\tc\r;;"} << 0
        << QStringLiteral("header: MECARD\nN: Doe\\nTEL: 666\nNOTE: a\\\\b\\tc\\r\n") << QString();
    QTest::newRow("not MECARD-shaped") << QStringList{"mecard", "MECARD"} << 1 << QString()
                                       << QStringLiteral("not a MECARD");
    QTest::newRow("no field") << QStringList{"mecard", "MECARD:N:;"} << 1 << QString()
                              << QStringLiteral("not a MECARD");
    QTest::newRow("no text") << QStringList{"mecard"} << 2 << QString() << QStringLiteral("TEXT");
    QTest::newRow("two texts") << QStringList{"mecard", "A:B:C;", "D:E:F;"} << 2 << QString() << QStringLiteral("TEXT");
    QTest::newRow("unknown option") << QStringList{"mecard", "--colour", "A:B:C;"} << 2 << QString()
                                    << QStringLiteral("colour");
    // With a null output and an empty message, only the exit code is checked.
    QTest::newRow("help") << QStringList{"mecard", "--help"} << 0 << QString() << QString();
}

void tst_MeCardCommand::mecard()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, message);

    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (!output.isNull())
        QCOMPARE(run.standardOutput, output);
    // Every string contains the empty one, so rows without a message pass whatever standard error
    // holds.
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    // A failed run must print nothing to standard output, so a script never picks up half a
    // result.
    if (exitCode != 0)
        QVERIFY(run.standardOutput.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MeCardCommand)
#include "tst_mecardcommand.moc"
