// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "pdf417barcode_p.h"
#include "zxingwriter_p.h"

#include <limits>

namespace Zebrik {

namespace {

// ISO/IEC 15438 5.8: the quiet zone is at least two modules on every side.
constexpr int QuietZoneModules = 2;
// The smallest image the writer may return, wider than high: it then keeps
// the symbol in landscape orientation at one pixel per module width, with
// rows several pixels high (ISO/IEC 15438 asks for rows at least three
// modules high), and enlarges nothing.
constexpr int MinimumWidth = 4;
constexpr int MinimumHeight = 1;

// ISO/IEC 15438: the largest symbol carries 925 data codewords, and numeric
// compaction, the densest, packs 44 digits into 15 of them after its latch
// codeword: no symbol holds more than 2710 characters of any kind. Longer
// payloads are refused before the writer, which takes seconds over megabytes.
constexpr qsizetype MaxCharacters = 2710;

qsizetype payloadLength(const QVariant &payload)
{
    if (payload.metaType().id() == QMetaType::QString)
        return payload.toString().size(); // UTF-16 units: never fewer than characters
    return payload.toByteArray().size();
}

qreal scaled(int extent, int factor)
{
    return qreal(qMin<qint64>(qint64(extent) * factor, std::numeric_limits<qint32>::max()));
}

} // namespace

Pdf417Barcode::Pdf417Barcode()
    : AbstractBarcodePrivate(Dimensionality::Matrix)
{
}

Pdf417Barcode::~Pdf417Barcode() = default;

QImage Pdf417Barcode::renderImage()
{
    if (payloadLength(payload) > MaxCharacters) {
        return refuse(
            BarcodeError::DataTooLong,
            QStringLiteral("too long for PDF417: no symbol holds more than %1 characters").arg(MaxCharacters));
    }
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::PDF417);
    writer.setMargin(QuietZoneModules);
    if (payload.metaType().id() == QMetaType::QByteArray) {
        writer.setEncoding(ZXingCompat::BinaryCharacterSet);
    } else if (const QString text = payload.toString(); !isLatin1(text)) {
        if (!utf8Text(text))
            return QImage(); // an unpaired surrogate, refused
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    }
    QString refusal;
    QImage image = renderWithWriter(writer, payload, MinimumWidth, MinimumHeight, foreground, background,
                                    &imageQuietZone, &refusal);
    if (image.isNull() && !refusal.isEmpty()) {
        // The writer refuses only data that fits no symbol of its 30 columns.
        return refuse(BarcodeError::DataTooLong, QStringLiteral("too long for PDF417: %1").arg(refusal));
    }
    return image;
}

QSizeF Pdf417Barcode::preferredSizeFor(qreal devicePixelRatio)
{
    const int factor = devicePixelRatio < 2 ? 2 : 1; // NaN compares false
    return QSizeF(scaled(framedImage.width(), factor), scaled(framedImage.height(), factor));
}

} // namespace Zebrik
