// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "mecard.h"

#include <algorithm>
#include <vector>

namespace Zebrik {

class MeCardPrivate
{
public:
    struct Element
    {
        QStringView key;    // a view into the parsed text
        QStringList values; // in text order, never empty
    };

    // The index of the element of @p key, or of the place where it belongs:
    // elements stay sorted by key, compared by UTF-16 code units.
    size_t lowerBound(QStringView key) const
    {
        const auto it =
            std::lower_bound(elements.cbegin(), elements.cend(), key,
                             [](const Element &element, QStringView k) { return element.key.compare(k) < 0; });
        return size_t(it - elements.cbegin());
    }
    const Element *find(QStringView key) const
    {
        const size_t i = lowerBound(key);
        return i < elements.size() && elements[i].key == key ? &elements[i] : nullptr;
    }
    void append(QStringView key, const QString &value)
    {
        const size_t i = lowerBound(key);
        if (i == elements.size() || elements[i].key != key)
            elements.insert(elements.begin() + qsizetype(i), Element{key, {}});
        elements[i].key = key; // the latest occurrence
        elements[i].values.append(value);
    }

    QStringView header;
    std::vector<Element> elements;
};

namespace {

// Reads the value that starts at @p start in @p rest and returns it; @p next
// receives the index after the character that ended it. A ';' ends a value,
// quoted or not, and so does the end of the text; a backslash takes the next
// character literally (a backslash at the very end escapes nothing and is
// dropped). A value that opens with '"' closes with '"' followed by ';' or
// the end of the text; other quotes in it are kept.
QString readValue(QStringView rest, qsizetype start, qsizetype *next)
{
    QString value; // stays null when empty
    const qsizetype end = rest.size();
    bool quoted = false;
    qsizetype i = start;
    while (i < end) {
        const QChar c = rest[i++];
        if (c == u';')
            break;
        if (c == u'\\') {
            if (i < end)
                value += rest[i++];
        } else if (c == u'"' && i - 1 == start) {
            quoted = true;
        } else if (c == u'"' && quoted && (i == end || rest[i] == u';')) {
            if (i < end)
                ++i; // the ';' after the closing quote
            break;
        } else {
            value += c;
        }
    }
    *next = i;
    return value;
}

} // namespace

MeCard::MeCard()
    : d(std::make_unique<MeCardPrivate>())
{
}

MeCard::MeCard(MeCard &&other) noexcept = default;

MeCard &MeCard::operator=(MeCard &&other) noexcept
{
    d.swap(other.d);
    return *this;
}

MeCard::~MeCard() = default;

std::optional<MeCard> MeCard::parse(const QString &text)
{
    const QStringView all(text);
    const qsizetype headerEnd = all.indexOf(u':');
    if (headerEnd <= 0 || headerEnd == all.size() - 1)
        return std::nullopt; // no ':', an empty header, or nothing after it

    MeCard card;
    card.d->header = all.left(headerEnd);
    // A field needs its key, ':' and at least one more character before its
    // terminating ';'. A text without the final ';' ends its last field at
    // the end of the text, as if the ';' were there.
    const qsizetype missingTerminator = all.endsWith(u';') ? 0 : 1;
    QStringView rest = all.mid(headerEnd + 1);
    while (!rest.isEmpty()) {
        const qsizetype keyEnd = rest.indexOf(u':');
        if (keyEnd <= 0 || keyEnd + 2 >= rest.size() + missingTerminator)
            break;
        qsizetype next = 0;
        const QString value = readValue(rest, keyEnd + 1, &next);
        card.d->append(rest.left(keyEnd), value);
        rest = rest.mid(next);
    }
    if (card.d->elements.empty())
        return std::nullopt;
    return card;
}

QString MeCard::header() const
{
    return d->header.toString();
}

QStringView MeCard::headerView() const
{
    return d->header;
}

QString MeCard::value(QStringView key) const
{
    const MeCardPrivate::Element *element = d->find(key);
    if (!element || element->values.size() != 1)
        return QString();
    return element->values.constFirst();
}

QStringList MeCard::values(QStringView key) const
{
    const MeCardPrivate::Element *element = d->find(key);
    return element ? element->values : QStringList();
}

QVariantMap MeCard::toVariantMap() const
{
    QVariantMap map;
    for (const MeCardPrivate::Element &element : d->elements) {
        if (element.values.size() == 1)
            map.insert(element.key.toString(), element.values.constFirst());
        else
            map.insert(element.key.toString(), element.values);
    }
    return map;
}

} // namespace Zebrik
