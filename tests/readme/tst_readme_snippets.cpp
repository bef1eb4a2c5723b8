// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The README's code blocks: each C++ block compiled (into readmeblocks.cpp,
// generated at build time) and run, each QML block loaded with "import
// Zebrik" from the build tree. A block that no longer compiles fails the
// build at its README line.
#include "readmeblocks.h"

#include <QtCore/QRegularExpression>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

class tst_ReadmeSnippets : public QObject
{
    Q_OBJECT

private slots:
    // A block may open windows, as an application's main() does; they go
    // when the block is done, as they would when the application ends.
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    void cppBlocks_data()
    {
        QTest::addColumn<int>("index");
        const QList<ReadmeCppBlock> blocks = readmeCppBlocks();
        QVERIFY(!blocks.isEmpty());
        for (int i = 0; i < blocks.size(); ++i)
            QTest::addRow("README.md:%d", blocks.at(i).line) << i;
    }

    void cppBlocks()
    {
        QFETCH(int, index);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        readmeCppBlocks().at(index).run();
    }

    void qmlBlocks_data()
    {
        QTest::addColumn<QString>("source");
        const QList<ReadmeQmlBlock> blocks = readmeQmlBlocks();
        QVERIFY(!blocks.isEmpty());
        for (const ReadmeQmlBlock &block : blocks)
            QTest::addRow("README.md:%d", block.line) << QString::fromUtf8(block.source);
    }

    // Loaded as an application would load it; any error or warning fails.
    void qmlBlocks()
    {
        QFETCH(QString, source);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(ZEBRIK_QML_IMPORT_DIR));
        QQmlComponent component(&engine);
        component.setData(source.toUtf8(), QUrl(QStringLiteral("README.md.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QTest::qWait(50); // bindings and Component.onCompleted run
    }
};

QTEST_MAIN(tst_ReadmeSnippets)
#include "tst_readme_snippets.moc"
