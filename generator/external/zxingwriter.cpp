// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "zxingwriter_p.h"

#include <stdexcept>

namespace Zebrik {

std::wstring toWideString(const QVariant &payload)
{
    switch (payload.metaType().id()) {
    case QMetaType::QString:
        return payload.toString().toStdWString();
    case QMetaType::QByteArray: {
        const QByteArray bytes = payload.toByteArray();
        std::wstring wide;
        wide.reserve(size_t(bytes.size()));
        for (const char byte : bytes)
            wide.push_back(wchar_t(static_cast<unsigned char>(byte)));
        return wide;
    }
    default:
        return std::wstring();
    }
}

qsizetype wideCharacterCount(const QVariant &payload)
{
    switch (payload.metaType().id()) {
    case QMetaType::QString: {
        // A surrogate pair is one character; an unpaired surrogate is one
        // too (it becomes U+FFFD).
        const QString text = payload.toString();
        qsizetype pairs = 0;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text.at(i - 1).isHighSurrogate() && text.at(i).isLowSurrogate()) {
                ++pairs;
                ++i;
            }
        }
        return text.size() - pairs;
    }
    case QMetaType::QByteArray:
        return payload.toByteArray().size();
    default:
        return 0;
    }
}

QImage matrixToImage(const ZXing::BitMatrix &matrix, const QColor &foreground, const QColor &background)
{
    QImage image(matrix.width(), matrix.height(), QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    // rgb() always carries alpha 255; written straight into the scan lines
    // these are the values QImage::setPixel() would store.
    const QRgb dark = foreground.rgb();
    const QRgb light = background.rgb();
    for (int y = 0; y < matrix.height(); ++y) {
        QRgb *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
#ifdef ZEBRIK_ZXING_HAS_MATRIX_ROWS
        // Straight over the cells: get(x, y) checks bounds on every call,
        // which costs more than the pixel write.
        for (const auto cell : matrix.row(y))
            *pixel++ = cell ? dark : light;
#else
        for (int x = 0; x < matrix.width(); ++x)
            pixel[x] = matrix.get(x, y) ? dark : light;
#endif
    }
    return image;
}

QImage renderWithWriter(const ZXing::MultiFormatWriter &writer, const QVariant &payload, int width, int height,
                        const QColor &foreground, const QColor &background, QMargins *quietZone, QString *refusal)
{
    try {
        const ZXing::BitMatrix matrix = writer.encode(toWideString(payload), width, height);
        if (quietZone) {
            int left = 0, top = 0, setWidth = 0, setHeight = 0;
            if (matrix.findBoundingBox(left, top, setWidth, setHeight))
                *quietZone = QMargins(left, top, matrix.width() - left - setWidth, matrix.height() - top - setHeight);
            else
                *quietZone = QMargins();
        }
        return matrixToImage(matrix, foreground, background);
    } catch (const std::invalid_argument &error) {
        // The writer's word for content it cannot encode.
        if (refusal)
            *refusal = QString::fromUtf8(error.what());
        return QImage();
    }
}

} // namespace Zebrik
