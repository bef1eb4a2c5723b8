// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbologynames.h"

#include <QtCore/QStringList>

using Zebrik::BarcodeType;

namespace SymbologyNames {

namespace {

// Translates between a user's spelling of a symbology and its BarcodeType by searching two
// constant tables. parse() folds the spelling, then tries canonicalNames before aliases; name()
// searches canonicalNames alone, so an alias never comes back out of it. Only the input is folded,
// so a table entry with a capital or a separator could never match.
struct Name
{
    const char *name; // lower case, without separators
    BarcodeType type;
};

// The canonical names, in the order of the enumeration.
const Name canonicalNames[] = {
    {"qrcode", BarcodeType::QRCode},   {"datamatrix", BarcodeType::DataMatrix}, {"aztec", BarcodeType::Aztec},
    {"code39", BarcodeType::Code39},   {"code93", BarcodeType::Code93},         {"code128", BarcodeType::Code128},
    {"pdf417", BarcodeType::PDF417},   {"ean13", BarcodeType::EAN13},           {"itf", BarcodeType::ITF},
    {"codabar", BarcodeType::Codabar},
};

// Short names and long names other barcode tools and standards use; with
// separators dropped, "EAN-13" and "Code_128" meet the canonical names.
const Name aliases[] = {
    {"qr", BarcodeType::QRCode},           {"dm", BarcodeType::DataMatrix}, {"azteccode", BarcodeType::Aztec},
    {"code3of9", BarcodeType::Code39},     {"pdf", BarcodeType::PDF417},    {"ean", BarcodeType::EAN13},
    {"interleaved2of5", BarcodeType::ITF}, {"i25", BarcodeType::ITF},       {"i2of5", BarcodeType::ITF},
};

// "EAN-13" and "ean 13" both become "ean13". A name made of separators alone becomes empty and
// matches no entry.
QString folded(const QString &name)
{
    QString result;
    for (const QChar c : name) {
        if (c != QLatin1Char('-') && c != QLatin1Char('_') && !c.isSpace())
            result += c.toLower();
    }
    return result;
}

} // namespace

// The whole folded name has to match: "qrc" is not taken as a short form of "qrcode".
std::optional<BarcodeType> parse(const QString &name)
{
    const QString key = folded(name);
    for (const Name &entry : canonicalNames) {
        if (key == QLatin1String(entry.name))
            return entry.type;
    }
    for (const Name &entry : aliases) {
        if (key == QLatin1String(entry.name))
            return entry.type;
    }
    return std::nullopt;
}

QString name(BarcodeType type)
{
    for (const Name &entry : canonicalNames) {
        if (entry.type == type)
            return QString::fromLatin1(entry.name);
    }
    // Reached only for a type without a row in canonicalNames, so a new symbology needs one there.
    return QString();
}

QString list()
{
    QStringList names;
    for (const Name &entry : canonicalNames)
        names << QString::fromLatin1(entry.name);
    return names.join(QLatin1String(", "));
}

// Gives the folded forms, without the types they stand for; a type with several aliases appears
// several times, as with "i25" and "i2of5".
QString aliasList()
{
    QStringList names;
    for (const Name &entry : aliases)
        names << QString::fromLatin1(entry.name);
    return names.join(QLatin1String(", "));
}

} // namespace SymbologyNames
