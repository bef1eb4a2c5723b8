#include "zxingonedbarcode_p.h"
#include "zxingwriter_p.h"

namespace Zebrik {

template<ZXing::BarcodeFormat Format>
QImage ZXingOneDBarcode<Format>::renderImage()
{
    // Width and height 1: the narrowest symbol the writer makes, one pixel
    // per module; Barcode::toImage() stretches it.
    const ZXing::MultiFormatWriter writer(Format);
    return renderWithWriter(writer, payload, 1, 1, foreground, background);
}

template class ZXingOneDBarcode<ZXing::BarcodeFormat::EAN13>;
template class ZXingOneDBarcode<ZXing::BarcodeFormat::ITF>;
template class ZXingOneDBarcode<ZXing::BarcodeFormat::Codabar>;

} // namespace Zebrik
