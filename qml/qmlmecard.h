// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

/**
 * MECARD parsing for JavaScript, as the singleton MeCard:
 * MeCard.parse("MECARD:N:Doe,John;TEL:123;;") gives
 * { header: "MECARD", fields: { N: "Doe,John", TEL: "123" } }, a key with
 * several values giving an array of strings.
 */
class QmlMeCard : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MeCard)
    QML_SINGLETON

public:
    using QObject::QObject;

    /// The card as an object with "header" and "fields"; null when @p text
    /// is not a card (see Zebrik::MeCard::parse()).
    Q_INVOKABLE QVariant parse(const QString &text) const;
};
