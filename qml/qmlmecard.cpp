// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "qmlmecard.h"

#include <Zebrik/mecard.h>

QVariant QmlMeCard::parse(const QString &text) const
{
    // The card holds views into the text: keep the copy alive meanwhile.
    const QString kept = text;
    const std::optional<Zebrik::MeCard> card = Zebrik::MeCard::parse(kept);
    if (!card)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("header"), card->header()}, {QStringLiteral("fields"), card->toVariantMap()}};
}
