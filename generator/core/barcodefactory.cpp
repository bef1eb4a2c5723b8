#include "abstractbarcode_p.h"

#include <aztec/aztecbarcode_p.h>

namespace Zebrik {

namespace {

std::unique_ptr<AbstractBarcodePrivate> makeEncoder(BarcodeType type)
{
    switch (type) {
    case BarcodeType::QRCode:
        return nullptr;

    case BarcodeType::DataMatrix:
        return nullptr;

    case BarcodeType::Aztec:
        return std::make_unique<AztecBarcode>();

    case BarcodeType::Code39:
        return nullptr;

    case BarcodeType::Code93:
        return nullptr;

    case BarcodeType::Code128:
        return nullptr;

    case BarcodeType::PDF417:
        return nullptr;

    case BarcodeType::EAN13:
        return nullptr;

    case BarcodeType::ITF:
        return nullptr;

    case BarcodeType::Codabar:
        return nullptr;
    }
    return nullptr; // a value outside the enumeration
}

} // namespace

std::optional<Barcode> Barcode::create(BarcodeType type)
{
    std::unique_ptr<AbstractBarcodePrivate> encoder = makeEncoder(type);
    if (!encoder)
        return std::nullopt;
    encoder->type = type;
    return Barcode(std::move(encoder));
}

} // namespace Zebrik
