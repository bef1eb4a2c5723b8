// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Every generator through the public Barcode handle: arbitrary payloads as
// text and as bytes, arbitrary colours and requested sizes.
#include "fuzzextent.h"
#include "fuzzinput.h"

#include <Zebrik/barcode.h>

#include <QtCore/QCoreApplication>

#include <stdexcept>

namespace {

// Keeps one input cheap: the largest symbols take a few milliseconds.
constexpr size_t MaxPayload = 4096;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto type = static_cast<Zebrik::BarcodeType>(input.take<uint8_t>() % 11); // 10 is refused
    const uint8_t flags = input.take<uint8_t>();
    const auto foreground = input.take<uint32_t>();
    const auto background = input.take<uint32_t>();
    const qreal width = requestedExtent(input.take<uint16_t>());
    const qreal height = requestedExtent(input.take<uint16_t>());
    const qreal ratio = qreal(input.take<uint8_t>()) / 32.0;

    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    if (!barcode)
        return 0;
    const size_t length = input.restSize() < MaxPayload ? input.restSize() : MaxPayload;
    const QByteArray bytes(reinterpret_cast<const char *>(input.rest()), qsizetype(length));
    if (flags & 1)
        barcode->setData(QString::fromUtf8(bytes));
    else
        barcode->setData(bytes);
    barcode->setForegroundColor(QColor::fromRgba(foreground));
    barcode->setBackgroundColor(QColor::fromRgba(background));

    try {
        barcode->minimumSize();
        barcode->preferredSize(ratio);
        const QImage image = barcode->toImage(QSizeF(width, height));
        if (!image.isNull() && (image.width() > width || image.height() > height))
            __builtin_trap(); // never larger than asked for
    } catch (const std::exception &) {
        // The ZXing writer may throw for content it cannot take; that is documented.
    }
    return 0;
}
