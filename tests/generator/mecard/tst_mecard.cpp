// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include <Zebrik/mecard.h>

#include <QtTest/QtTest>

#include <memory>

using namespace Zebrik;

namespace {

// The text in a heap block of exactly its size, without a terminating NUL:
// under AddressSanitizer any read past its end is reported.
struct ExactText
{
    // At least one element is allocated, so that an empty text still has a real pointer to hand to
    // fromRawData().
    explicit ExactText(const QString &text)
        : characters(std::make_unique<QChar[]>(size_t(qMax<qsizetype>(text.size(), 1))))
    {
        std::copy(text.cbegin(), text.cend(), characters.get());
        // fromRawData() does not copy: the string reads straight from the block, which is what
        // makes a read past its end visible.
        string = QString::fromRawData(characters.get(), text.size());
    }
    // Owns what string points to. It is declared first so that it is destroyed last, after the
    // string.
    std::unique_ptr<QChar[]> characters;
    QString string;
};

// Builds the expected map. The entries may come in any order, since a QVariantMap sorts by key,
// but a key given twice would keep just its last value.
QVariantMap fields(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap map;
    for (const auto &entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

// The QStringList type inside the variant marks a repeated key; parse() looks at it to decide what
// value() and values() have to return.
QVariant list(const QStringList &values)
{
    return QVariant(values);
}

} // namespace

class tst_MeCard : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void repeatedKeyHasSeveralValues();
    void emptyValueIsNull();
    void keysAreCaseSensitiveAndSorted();
    void absentKeysAndEmptyCard();
    void headerIsAViewIntoTheText();
    void moveTransfersAndAssignmentExchanges();
};

void tst_MeCard::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QVariantMap>("expected");

    const auto row = [&](const char *name, const QString &text, const QVariantMap &expected,
                         const QString &header = QStringLiteral("MECARD")) {
        QTest::newRow(name) << text << true << header << expected;
    };
    // Header and map stay empty because parse() returns before it looks at them when no card is
    // expected.
    const auto refused = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << false << QString() << QVariantMap();
    };

    row("two fields", QStringLiteral("MECARD:N:Doe,John;TEL:12345;;"), fields({{"N", "Doe,John"}, {"TEL", "12345"}}));
    row("repeated key", QStringLiteral("MECARD:TEL:1;TEL:2;N:X;;"), fields({{"N", "X"}, {"TEL", list({"1", "2"})}}));
    row("keys sorted", QStringLiteral("MECARD:TEL:1;N:X;ADR:Y;;"), fields({{"ADR", "Y"}, {"N", "X"}, {"TEL", "1"}}));
    row("case-sensitive keys", QStringLiteral("MECARD:n:x;N:y;;"), fields({{"N", "y"}, {"n", "x"}}));
    row("backslash escapes", QStringLiteral("MECARD:N:a\\;b\\:c\\\\d;;"), fields({{"N", "a;b:c\\d"}}));
    row("colon inside a value", QStringLiteral("MECARD:N:X:Y;;"), fields({{"N", "X:Y"}}));
    row("quoted value", QStringLiteral("MECARD:N:\"Doe\";TEL:1;;"), fields({{"N", "Doe"}, {"TEL", "1"}}));
    // Quotes do not protect a semicolon. The value ends after "x and loses its opening quote; the
    // rest up to the next colon, y";TEL, becomes a key.
    row("semicolon ends a quoted value", QStringLiteral("MECARD:N:\"x;y\";TEL:1;;"),
        fields({{"N", "x"}, {"y\";TEL", "1"}}));
    row("quotes inside an unquoted value", QStringLiteral("MECARD:N:D\"o\"e;;"), fields({{"N", "D\"o\"e"}}));
    // Just the outer pair of quotes is dropped; one in the middle is part of the value.
    row("quote inside a quoted value", QStringLiteral("MECARD:N:\"Do\"e\";;"), fields({{"N", "Do\"e"}}));
    row("empty value", QStringLiteral("MECARD:N:;;"), fields({{"N", QString()}}));
    // The fields before the empty key are kept and those after it are lost, TEL here. If the very
    // first key is empty, the whole text is refused, as a row below shows.
    row("empty key stops parsing", QStringLiteral("MECARD:N:X;:Y;TEL:1;;"), fields({{"N", "X"}}));
    // One semicolon ends a field, and a key runs up to the next colon, so the surplus semicolons
    // become part of the key. At the end of a text no colon follows, and the second semicolon of
    // the usual ";;" yields no field.
    row("semicolons start the next key", QStringLiteral("MECARD:N:X;;;TEL:1;;"), fields({{"N", "X"}, {";;TEL", "1"}}));
    row("semicolon inside a key", QStringLiteral("MECARD:N:X;TEL;NOTE:Y;;"), fields({{"N", "X"}, {"TEL;NOTE", "Y"}}));
    row("any header", QStringLiteral("X:K:V;;"), fields({{"K", "V"}}), QStringLiteral("X"));
    row("one final semicolon", QStringLiteral("MECARD:N:Doe;"), fields({{"N", "Doe"}}));
    refused("empty text", QString());
    refused("no colon", QStringLiteral("MECARD"));
    refused("empty header", QStringLiteral(":N:X;;"));
    refused("colon as last character", QStringLiteral("MECARD:"));
    refused("no field", QStringLiteral("MECARD:N"));
    // One semicolon less than in the "empty value" row, and the text is refused instead of giving
    // an empty N.
    refused("too short for a field", QStringLiteral("MECARD:N:;"));
    refused("empty key", QStringLiteral("MECARD::X;;"));

    // The end of the text ends the last field as a ';' would.
    row("unterminated last field", QStringLiteral("MECARD:N:Doe"), fields({{"N", "Doe"}}));
    row("unterminated one-character field", QStringLiteral("MECARD:N:D"), fields({{"N", "D"}}));
    row("unterminated field after a terminated one", QStringLiteral("MECARD:N:X;TEL:1"),
        fields({{"N", "X"}, {"TEL", "1"}}));
    row("unterminated quoted value", QStringLiteral("MECARD:N:\"Doe\""), fields({{"N", "Doe"}}));
    row("unterminated value with an open quote", QStringLiteral("MECARD:N:\"Doe"), fields({{"N", "Doe"}}));
    // A backslash with nothing after it is dropped.
    row("escape as the last character", QStringLiteral("MECARD:N:a\\"), fields({{"N", "a"}}));
    // The escaped semicolon belongs to the value, so here it is the end of the text that closes
    // the field.
    row("escaped last character", QStringLiteral("MECARD:N:a\\;"), fields({{"N", "a;"}}));
    refused("nothing after the key", QStringLiteral("MECARD:N:"));
    row("unterminated key is ignored", QStringLiteral("MECARD:N:X;TEL"), fields({{"N", "X"}}));
}

void tst_MeCard::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, header);
    QFETCH(QVariantMap, expected);

    // Has to outlive the card, which keeps views into the text instead of copies; declared before
    // it, it is destroyed after it.
    const ExactText exact(text);
    const std::optional<MeCard> card = MeCard::parse(exact.string);
    QCOMPARE(card.has_value(), accepted);
    if (!card)
        return;
    QCOMPARE(card->header(), header);
    QCOMPARE(card->toVariantMap(), expected);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // For a repeated key value() has no single answer and gives a null string, while values()
        // lists them in the order of the text.
        const bool several = it.value().metaType().id() == QMetaType::QStringList;
        QCOMPARE(card->values(it.key()), several ? it.value().toStringList() : QStringList{it.value().toString()});
        QCOMPARE(card->value(it.key()), several ? QString() : it.value().toString());
    }
}

void tst_MeCard::repeatedKeyHasSeveralValues()
{
    const QString text = QStringLiteral("MECARD:TEL:1;TEL:2;N:X;;");
    const std::optional<MeCard> card = MeCard::parse(text);
    QVERIFY(card);
    QVERIFY(card->value(u"TEL").isNull());
    QCOMPARE(card->values(u"TEL"), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    const QVariantMap map = card->toVariantMap();
    QCOMPARE(map.value(QStringLiteral("TEL")).metaType().id(), QMetaType::QStringList);
    QCOMPARE(map.value(QStringLiteral("N")).metaType().id(), QMetaType::QString);
}

// parse() cannot check this, because QCOMPARE takes a null and an empty QString as equal; isNull()
// tells them apart.
void tst_MeCard::emptyValueIsNull()
{
    const QString text = QStringLiteral("MECARD:N:;;");
    const std::optional<MeCard> card = MeCard::parse(text);
    QVERIFY(card);
    QCOMPARE(card->values(u"N").size(), 1);
    QVERIFY(card->values(u"N").constFirst().isNull());
    QVERIFY(card->value(u"N").isNull());
}

void tst_MeCard::keysAreCaseSensitiveAndSorted()
{
    // By UTF-16 code units: upper case before lower case, 'Z' before 'a'.
    const QString text = QStringLiteral("MECARD:b:1;a:2;Z:3;B:4;;");
    const std::optional<MeCard> card = MeCard::parse(text);
    QVERIFY(card);
    // The code units are B 0x42, Z 0x5A, a 0x61 and b 0x62. A locale-aware or case-insensitive
    // order would put a first.
    QCOMPARE(card->toVariantMap().keys(),
             QStringList({QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(card->value(u"a"), QStringLiteral("2"));
    QVERIFY(card->value(u"A").isNull());
}

// value() is null for an absent, an empty and a repeated key alike. The size of values() tells
// them apart: 0 when absent, 1 when empty, 2 or more when repeated.
void tst_MeCard::absentKeysAndEmptyCard()
{
    // A default-constructed card has no text behind it, and the getters still have to give empty
    // results.
    const MeCard empty;
    QVERIFY(empty.header().isEmpty());
    QVERIFY(empty.headerView().isEmpty());
    QVERIFY(empty.value(u"N").isNull());
    QVERIFY(empty.values(u"N").isEmpty());
    QVERIFY(empty.toVariantMap().isEmpty());

    const QString text = QStringLiteral("MECARD:N:X;;");
    const std::optional<MeCard> card = MeCard::parse(text);
    QVERIFY(card);
    QVERIFY(card->value(u"TEL").isNull());
    QVERIFY(card->values(u"TEL").isEmpty());
}

void tst_MeCard::headerIsAViewIntoTheText()
{
    const QString text = QStringLiteral("MECARD:N:X;;");
    const std::optional<MeCard> card = MeCard::parse(text);
    QVERIFY(card);
    // The same address shows that nothing was copied, so the text has to stay alive and unchanged
    // for as long as the view is used.
    QCOMPARE(card->headerView().data(), text.constData());
    QCOMPARE(card->headerView().size(), 6);
}

void tst_MeCard::moveTransfersAndAssignmentExchanges()
{
    // Both texts are named variables that outlive the cards: moving a card hands on its views, not
    // the characters they point to.
    const QString first = QStringLiteral("ONE:N:1;;");
    const QString second = QStringLiteral("TWO:N:2;;");
    std::optional<MeCard> a = MeCard::parse(first);
    std::optional<MeCard> b = MeCard::parse(second);
    // Both are dereferenced below, so a failed parse has to end the test here.
    QVERIFY(a && b);

    MeCard moved(std::move(*a));
    QCOMPARE(moved.header(), QStringLiteral("ONE"));
    *a = std::move(*b); // a was moved from: it may still be assigned to
    QCOMPARE(a->value(u"N"), QStringLiteral("2"));

    MeCard other;
    // Move assignment swaps the two cards. The moved-from object therefore has a defined state
    // here, the former content of the target, which the last check relies on.
    other = std::move(moved);
    QCOMPARE(other.header(), QStringLiteral("ONE"));
    QVERIFY(moved.header().isEmpty()); // it holds the empty card that other had
}

QTEST_GUILESS_MAIN(tst_MeCard)
#include "tst_mecard.moc"
