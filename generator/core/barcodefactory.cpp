// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"

#include <aztec/aztecbarcode_p.h>
#include <external/datamatrixbarcode_p.h>
#include <external/pdf417barcode_p.h>
#include <external/qrcodebarcode_p.h>
#include <external/zxingonedbarcode_p.h>
#include <linear/code128barcode_p.h>
#include <linear/code39barcode_p.h>
#include <linear/code93barcode_p.h>

namespace Zebrik {

namespace {

// Turns a BarcodeType into a Barcode that owns the matching encoder. Barcode::create() gets the
// encoder from makeEncoder(), records the type in it and hands it over; a value that matches no
// case gives a null pointer there and std::nullopt to the caller.
std::unique_ptr<AbstractBarcodePrivate> makeEncoder(BarcodeType type)
{
    // There is no default label, so a compiler with switch warnings on can report an enumerator
    // without a case.
    switch (type) {
    case BarcodeType::QRCode:
        return std::make_unique<QRCodeBarcode>();

    case BarcodeType::DataMatrix:
        return std::make_unique<DataMatrixBarcode>();

    case BarcodeType::Aztec:
        return std::make_unique<AztecBarcode>();

    case BarcodeType::Code39:
        return std::make_unique<Code39Barcode>();

    case BarcodeType::Code93:
        return std::make_unique<Code93Barcode>();

    case BarcodeType::Code128:
        return std::make_unique<Code128Barcode>();

    case BarcodeType::PDF417:
        return std::make_unique<Pdf417Barcode>();

    case BarcodeType::EAN13:
        return std::make_unique<ZXingOneDBarcode<ZXing::BarcodeFormat::EAN13>>();

    case BarcodeType::ITF:
        return std::make_unique<ZXingOneDBarcode<ZXing::BarcodeFormat::ITF>>();

    case BarcodeType::Codabar:
        return std::make_unique<ZXingOneDBarcode<ZXing::BarcodeFormat::Codabar>>();
    }
    return nullptr; // a value outside the enumeration
}

} // namespace

std::optional<Barcode> Barcode::create(BarcodeType type)
{
    std::unique_ptr<AbstractBarcodePrivate> encoder = makeEncoder(type);
    if (!encoder)
        return std::nullopt;
    // makeEncoder() passes no type to the constructors, so it is stored here, before the move
    // below leaves encoder null.
    encoder->type = type;
    return Barcode(std::move(encoder));
}

} // namespace Zebrik
