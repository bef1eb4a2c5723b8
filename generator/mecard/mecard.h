// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/zebrik_export.h>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtCore/QVariantMap>

#include <memory>
#include <optional>

namespace Zebrik {

class MeCardPrivate;

/**
 * Contact data in the MECARD shape, as carried by many QR Codes:
 * a header, ':', then fields KEY:VALUE; and normally a closing ';', as in
 * "MECARD:N:Doe,John;TEL:12345;;". Move-only.
 *
 * Any non-empty header is accepted; check header() for "MECARD" if needed.
 * Keys are case-sensitive. In a value, a backslash takes the next character
 * literally (`\;` `\:` `\\`), a value may be put between double quotes, and a ';'
 * always ends it, quoted or not. The end of the text ends the last field as
 * a ';' would.
 *
 * The header and the keys are views into the parsed text, which must stay
 * alive and unchanged while the card is used; the values are copies.
 */
class ZEBRIK_EXPORT MeCard
{
public:
    /// An empty card: empty header, no keys.
    MeCard();
    /// Takes over @p other's data; @p other may then only be destroyed or
    /// assigned to.
    MeCard(MeCard &&other) noexcept;
    /// Exchanges the data of the two cards.
    MeCard &operator=(MeCard &&other) noexcept;
    ~MeCard();

    MeCard(const MeCard &) = delete;
    MeCard &operator=(const MeCard &) = delete;

    /**
     * Parses @p text, which must outlive the card. Returns an empty optional
     * for an empty text, a text without ':', an empty header, a ':' as the
     * last character, or a text in which not one field can be read. Parsing
     * stops at the first field that cannot be read (empty key, or nothing
     * after the key's ':'); the fields before it are kept.
     */
    static std::optional<MeCard> parse(const QString &text);

    /// A copy of the header, the text before the first ':'.
    QString header() const;
    /// The header as a view into the parsed text.
    QStringView headerView() const;
    /// The value of @p key when the key occurs exactly once; a null string
    /// when it is absent or has several values. An empty value is null too.
    QString value(QStringView key) const;
    /// All values of @p key in text order; an empty list when it is absent.
    QStringList values(QStringView key) const;
    /// One entry per key: a QString for one value, a QStringList for several.
    QVariantMap toVariantMap() const;

private:
    std::unique_ptr<MeCardPrivate> d;
};

} // namespace Zebrik
