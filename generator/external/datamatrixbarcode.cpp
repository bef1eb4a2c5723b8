// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "datamatrixbarcode_p.h"

#include <dmtx.h>

#include <cstring>
#include <memory>

namespace Zebrik {

namespace {

struct DmtxEncodeDeleter
{
    void operator()(DmtxEncode *encoder) const { dmtxEncodeDestroy(&encoder); }
};
using DmtxEncodePointer = std::unique_ptr<DmtxEncode, DmtxEncodeDeleter>;

// One module is one pixel; ISO/IEC 16022 asks for a quiet zone of one module,
// two give scanners some slack.
constexpr int ModuleSizePixels = 1;
constexpr int MarginPixels = 2;

// libdmtx paints R, G, B and a fourth byte it sets to 0xff: black and white
// modules come out as the ARGB32 values 0xff000000 and 0xffffffff, so with
// the default colours its rows are copied unchanged.
constexpr int BytesPerPixel = 4;
constexpr int GreenByte = 1;

QImage copyLibraryImage(const DmtxImage &source)
{
    QImage image(source.width, source.height, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(image.scanLine(y), source.pxl + qsizetype(y) * source.rowSizeBytes,
                    size_t(source.width) * BytesPerPixel);
    }
    return image;
}

// A module is dark where the library wrote green 0.
QImage recolourLibraryImage(const DmtxImage &source, QRgb foreground, QRgb background)
{
    if (source.width < 1)
        return QImage();
    QImage image(source.width, source.height, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    for (int y = 0; y < source.height; ++y) {
        const unsigned char *in = source.pxl + qsizetype(y) * source.rowSizeBytes + GreenByte;
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < source.width; ++x)
            out[x] = in[qsizetype(x) * BytesPerPixel] == 0 ? foreground : background;
    }
    return image;
}

DmtxEncodePointer makeEncoder()
{
    DmtxEncodePointer encoder(dmtxEncodeCreate());
    if (!encoder)
        return nullptr;
    dmtxEncodeSetProp(encoder.get(), DmtxPropPixelPacking, DmtxPack32bppRGBX);
    dmtxEncodeSetProp(encoder.get(), DmtxPropModuleSize, ModuleSizePixels);
    dmtxEncodeSetProp(encoder.get(), DmtxPropMarginSize, MarginPixels);
    return encoder;
}

} // namespace

DataMatrixBarcode::DataMatrixBarcode()
    : AbstractBarcodePrivate(Dimensionality::Matrix)
{
}

DataMatrixBarcode::~DataMatrixBarcode() = default;

QImage DataMatrixBarcode::renderImage()
{
    // Text is trimmed and encoded as UTF-8; bytes go in exactly as they are.
    QByteArray data;
    if (payload.metaType().id() == QMetaType::QString) {
        const QString text = payload.toString();
        if (text.size() > MaxTextLength) {
            return refuse(
                BarcodeError::DataTooLong,
                QStringLiteral("too long for Data Matrix: at most %1 characters are accepted").arg(MaxTextLength));
        }
        if (!utf8Text(text))
            return QImage(); // an unpaired surrogate, refused
        data = text.trimmed().toUtf8();
    } else {
        data = payload.toByteArray();
        if (data.size() > MaxByteLength) {
            return refuse(BarcodeError::DataTooLong,
                          QStringLiteral("too long for Data Matrix: at most %1 bytes are accepted").arg(MaxByteLength));
        }
    }

    const DmtxEncodePointer encoder = makeEncoder();
    if (!encoder)
        return QImage();
    if (dmtxEncodeDataMatrix(encoder.get(), int(data.size()), reinterpret_cast<unsigned char *>(data.data()))
        == DmtxFail) {
        return refuse(BarcodeError::DataTooLong,
                      QStringLiteral("too long for Data Matrix: the largest symbol, 144 x 144, holds "
                                     "1558 data codewords"));
    }

    const DmtxImage &image = *encoder->image;
    imageQuietZone = QMargins(MarginPixels, MarginPixels, MarginPixels, MarginPixels);
    if (foreground == QColor(Qt::black) && background == QColor(Qt::white))
        return copyLibraryImage(image);
    return recolourLibraryImage(image, foreground.rgba(), background.rgba());
}

} // namespace Zebrik
