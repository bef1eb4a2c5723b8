// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Replays the inputs that once made a fuzz target fail, one row each, through
// the target's entry point as libFuzzer calls it. A crash, an abort or a
// sanitizer report fails the run; libFuzzer reserves results other than 0.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Defined by the targets that set something up once, as libFuzzer calls it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

class tst_FuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(ZEBRIK_FUZZ_REGRESSIONS));
        const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
        if (files.isEmpty())
            QSKIP("no regression inputs kept for this target");
        for (const QFileInfo &file : files)
            QTest::newRow(qPrintable(file.fileName())) << file.filePath();
    }

    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        // A copy of its own, as libFuzzer gives: a read past the end shows.
        const QByteArray bytes = file.readAll();
        std::vector<uint8_t> input(bytes.begin(), bytes.end());
        QCOMPARE(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
};

int main(int argc, char **argv)
{
    std::unique_ptr<QGuiApplication> application;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    if (!QCoreApplication::instance())
        application = std::make_unique<QGuiApplication>(argc, argv);
    tst_FuzzRegressions test;
    return QTest::qExec(&test, argc, argv);
}

#include "fuzzreplay.moc"
