// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "scanresult_p.h"

#include "format_p.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaEnum>

#include <algorithm>

namespace Zebrik {

namespace {

// GS1 element strings separate variable-length fields with the group
// separator (0x1D); such text is delivered as bytes so that the separator
// survives. Bytes from 0x80 up count as control bytes too (signed compare).
bool hasControlBytes(const std::string &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<signed char>(c) < 0x20 && c != '\r' && c != '\n'; });
}

bool isTextContent(const ZXing::Result &result)
{
    switch (result.contentType()) {
    case ZXing::ContentType::Text:
        return true;
    case ZXing::ContentType::GS1:
        return !hasControlBytes(result.text());
    default:
        return false;
    }
}

// Whether the reader gives a symbol's corners on pixel edges (the last
// column or row is the one before the largest coordinate) rather than on
// the centres of its outermost pixels. zxing-cpp's 2-D detectors sample a
// grid of module edges; its row scanners, and the pure-symbol detectors
// that read Micro QR Code and MaxiCode, give the first and last dark pixel.
// PDF417 mixes both: its start and stop patterns end on edges, its rows are
// pixel rows.
struct CornerConvention
{
    bool columnsOnEdges;
    bool rowsOnEdges;
};

CornerConvention cornerConventionOf(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::Aztec:
    case ZXing::BarcodeFormat::DataMatrix:
    case ZXing::BarcodeFormat::QRCode:
        return {true, true};
    case ZXing::BarcodeFormat::PDF417:
        return {true, false};
    default:
        return {false, false};
    }
}

QRect boundingRectOf(const ZXing::Position &position, ZXing::BarcodeFormat format)
{
    int left = position[0].x, right = left;
    int top = position[0].y, bottom = top;
    for (const auto &corner : position) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    const CornerConvention convention = cornerConventionOf(format);
    if (convention.columnsOnEdges && right > left)
        --right;
    if (convention.rowsOnEdges && bottom > top)
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

ScanResult ScanResultPrivate::fromZXingResult(const ZXing::Result &result, const QTransform &transform,
                                              const QSize &readSize)
{
    ScanResult scanResult;
    if (!result.isValid())
        return scanResult;

    ScanResultPrivate *d = scanResult.d.data();
    if (isTextContent(result)) {
        d->content = QString::fromUtf8(result.text());
    } else {
        const ZXing::ByteArray &bytes = result.bytes();
        d->content = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }
    QRect rect = boundingRectOf(result.position(), result.format());
    if (!readSize.isEmpty()) // corners on the far edge, or a detector's extrapolation
        rect &= QRect(QPoint(0, 0), readSize);
    d->boundingRect = transform.mapRect(rect);
    d->format = Format::fromZXing(result.format());
    return scanResult;
}

ScanResult::ScanResult()
    : d(new ScanResultPrivate)
{
}

ScanResult::ScanResult(const ScanResult &other) = default;
ScanResult::ScanResult(ScanResult &&other) noexcept = default;
ScanResult::~ScanResult() = default;
ScanResult &ScanResult::operator=(const ScanResult &other) = default;
ScanResult &ScanResult::operator=(ScanResult &&other) noexcept = default;

bool ScanResult::operator==(const ScanResult &other) const
{
    return d->content == other.d->content && d->boundingRect == other.d->boundingRect && d->format == other.d->format;
}

bool ScanResult::hasContent() const
{
    return !d->content.isNull();
}

QVariant ScanResult::content() const
{
    return d->content;
}

bool ScanResult::hasText() const
{
    return d->content.metaType().id() == QMetaType::QString;
}

QString ScanResult::text() const
{
    return hasText() ? d->content.toString() : QString();
}

bool ScanResult::hasBinaryData() const
{
    return d->content.metaType().id() == QMetaType::QByteArray;
}

QByteArray ScanResult::binaryData() const
{
    return hasBinaryData() ? d->content.toByteArray() : QByteArray();
}

Format::BarcodeFormat ScanResult::format() const
{
    return d->format;
}

QRect ScanResult::boundingRect() const
{
    return d->boundingRect;
}

#ifndef QT_NO_DEBUG_STREAM
QDebug operator<<(QDebug debug, const ScanResult &result)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Zebrik::ScanResult(";
    if (result.hasContent()) {
        debug << QMetaEnum::fromType<Format::BarcodeFormat>().valueToKey(result.format()) << ", ";
        if (result.hasText())
            debug << result.text();
        else
            debug << result.binaryData();
        debug << ", " << result.boundingRect();
    }
    debug << ')';
    return debug;
}
#endif

} // namespace Zebrik
