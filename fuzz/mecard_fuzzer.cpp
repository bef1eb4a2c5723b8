// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// MeCard::parse on arbitrary UTF-16 text, then every query on the result.
#include <Zebrik/mecard.h>

#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Copy the units so that the text is exactly as long as the input says.
    const QString text(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const std::optional<Zebrik::MeCard> card = Zebrik::MeCard::parse(text);
    if (!card)
        return 0;
    const QVariantMap map = card->toVariantMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        card->value(it.key());
        card->values(it.key());
    }
    card->header();
    card->headerView();
    return 0;
}
