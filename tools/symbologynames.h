// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QString>

#include <optional>

// The names `zebrik generate --type` takes for each symbology.
namespace SymbologyNames {

/// The symbology named @p name: its canonical name ("qrcode", "ean13"...)
/// or a spelling other tools use ("QR", "EAN-13", "data_matrix", "i25"),
/// case, hyphens, underscores and spaces ignored. Empty for any other name.
std::optional<Zebrik::BarcodeType> parse(const QString &name);

/// The canonical name of @p type, for instance "datamatrix".
QString name(Zebrik::BarcodeType type);

/// The canonical names, comma-separated.
QString list();

/// The other spellings accepted, for the help text.
QString aliasList();

} // namespace SymbologyNames
