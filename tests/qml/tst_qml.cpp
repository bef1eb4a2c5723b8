// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbolreaderobject.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Loads "import Zebrik" from the build tree and gives the tests the reader.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(ZEBRIK_QML_IMPORT_DIR));
        engine->rootContext()->setContextProperty(QStringLiteral("reader"),
                                                  new SymbolReaderObject(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(zebrikqml, Setup)

#include "tst_qml.moc"
