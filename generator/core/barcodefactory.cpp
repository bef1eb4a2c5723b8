#include "abstractbarcode_p.h"

#include <linear/code128barcode_p.h>
#include <linear/code39barcode_p.h>
#include <linear/code93barcode_p.h>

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
        return nullptr;

    case BarcodeType::Code39:
        return std::make_unique<Code39Barcode>();

    case BarcodeType::Code93:
        return std::make_unique<Code93Barcode>();

    case BarcodeType::Code128:
        return std::make_unique<Code128Barcode>();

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
