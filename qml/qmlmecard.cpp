// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "qmlmecard.h"

#include <Zebrik/mecard.h>

QVariant QmlMeCard::parse(const QString &text) const
{
    // The card holds views into the text, which outlives it: the caller's
    // argument lives until this call returns.
    const std::optional<Zebrik::MeCard> card = Zebrik::MeCard::parse(text);
    if (!card)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("header"), card->header()}, {QStringLiteral("fields"), card->toVariantMap()}};
}
