// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "slideshowmaker.h"
#include "symbolreaderobject.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Loads "import Zebrik" from the build tree and gives the tests the reader
// and the video maker.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(ZEBRIK_QML_IMPORT_DIR));
        engine->rootContext()->setContextProperty(QStringLiteral("reader"), new SymbolReaderObject(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("slideshows"), new SlideshowMaker(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(zebrikqml, Setup)

#include "tst_qml.moc"
