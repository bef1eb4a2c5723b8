// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <Zebrik/format.h>

#include <QtQml/QQmlEngineExtensionPlugin>
#include <QtQml/qqml.h>

extern void qml_register_types_Zebrik();

// The plugin of "import Zebrik". The types declared with QML_ELEMENT are
// registered by the generated qml_register_types_Zebrik(); the Format
// namespace of the scanner library is registered here by hand, because Qt
// 6.4's type registrar emits code for foreign namespaces that does not
// compile.
class ZebrikPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit ZebrikPlugin(QObject *parent = nullptr)
        : QQmlEngineExtensionPlugin(parent)
    {
        volatile auto registration = &qml_register_types_Zebrik;
        Q_UNUSED(registration)
        static const int format =
            qmlRegisterUncreatableMetaObject(Zebrik::Format::staticMetaObject, "Zebrik", 1, 0, "Format",
                                             QStringLiteral("Format holds the symbology flags only"));
        Q_UNUSED(format)
    }
};

#include "zebrikplugin.moc"
