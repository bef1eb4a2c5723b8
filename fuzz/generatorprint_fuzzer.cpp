// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The print-ready output of every generator: the quiet zone choice, images
// at a number of pixels per module, centred images of a requested size, the
// human-readable text, and SVG documents of any module width, over arbitrary
// payloads and colours (alpha included). Each image must have the size its
// documentation gives; each SVG document must be well-formed XML whose
// viewBox is the image at one pixel per module and whose physical size is a
// finite number of millimetres.
#include "fuzzextent.h"
#include "fuzzinput.h"

#include <Zebrik/barcode.h>

#include <QtCore/QXmlStreamReader>
#include <QtGui/QGuiApplication>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// Keeps one input cheap: the largest symbols take a few milliseconds, and
// images above this many pixels are not asked for (the 2^28 refusal is the
// generator fuzzer's).
constexpr size_t MaxPayload = 2048;
constexpr qint64 MaxPixels = qint64(1) << 20;
constexpr int TextBandModules = 10;
constexpr int DefaultBarModules = 50;

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Quiet zones of a few modules mostly: the symbol is cached with its quiet
// zone, and 1000 modules a side make every input slow. Sometimes a value
// at or past the limits.
int quietZoneModules(uint8_t raw)
{
    constexpr int extremes[] = {std::numeric_limits<int>::min(), -1, 999, 1000, 1001, std::numeric_limits<int>::max()};
    constexpr int count = int(sizeof(extremes) / sizeof(extremes[0]));
    return raw >= 256 - count ? extremes[raw - (256 - count)] : raw % 64 - 4;
}

// A length of an SVG attribute: a number followed by @p unit, which must be
// finite.
std::optional<double> svgLength(QStringView text, QStringView unit)
{
    if (!text.endsWith(unit))
        return std::nullopt;
    bool ok = false;
    const double value = text.chopped(unit.size()).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads @p svg to its end: it must be well-formed, with an <svg> root whose
// viewBox is 0 0 @p width @p height and whose width and height are those in
// millimetres at @p moduleWidth millimetres per module.
void checkSvg(const QByteArray &svg, qint64 width, qint64 height, double moduleWidth)
{
    QXmlStreamReader reader(svg);
    bool root = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && !root) {
            root = true;
            check(reader.name() == QLatin1String("svg"));
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringList box = attributes.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
            check(box.size() == 4 && box.at(0) == QLatin1String("0") && box.at(1) == QLatin1String("0"));
            check(box.at(2).toLongLong() == width && box.at(3).toLongLong() == height);
            const auto near = [](double value, double expected) {
                return std::abs(value - expected) <= 1e-6 * std::abs(expected) + 1e-300;
            };
            const std::optional<double> mmWidth = svgLength(attributes.value(QLatin1String("width")), u"mm");
            const std::optional<double> mmHeight = svgLength(attributes.value(QLatin1String("height")), u"mm");
            check(mmWidth && mmHeight);
            check(near(*mmWidth, double(width) * moduleWidth) && near(*mmHeight, double(height) * moduleWidth));
        }
    }
    check(!reader.hasError() && root);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The human-readable text is drawn with a font: images need an
    // application object for it.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto type = static_cast<Zebrik::BarcodeType>(input.take<uint8_t>() % 10);
    const uint8_t flags = input.take<uint8_t>();
    const auto zone = static_cast<Zebrik::QuietZone>(input.take<uint8_t>() % 3);
    const int zoneModules = quietZoneModules(input.take<uint8_t>());
    const auto foreground = input.take<uint32_t>();
    const auto background = input.take<uint32_t>();
    const int pixelsPerModule = int(input.take<uint8_t>() % 20) - 2;
    const int barHeight = input.take<int16_t>();
    const qreal width = requestedExtent(input.take<uint16_t>());
    const qreal height = requestedExtent(input.take<uint16_t>());
    const double moduleWidth = input.takeReal();

    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(type);
    check(barcode.has_value());
    const size_t length = input.restSize() < MaxPayload ? input.restSize() : MaxPayload;
    const QByteArray bytes(reinterpret_cast<const char *>(input.rest()), qsizetype(length));
    if (flags & 1)
        barcode->setData(QString::fromUtf8(bytes));
    else
        barcode->setData(bytes);
    barcode->setForegroundColor(QColor::fromRgba(foreground));
    barcode->setBackgroundColor(QColor::fromRgba(background));
    barcode->setQuietZone(zone, zoneModules);
    const bool text = flags & 2;
    barcode->setHumanReadableTextVisible(text);
    check(barcode->quietZoneModules() >= 0 && barcode->quietZoneModules() <= 1000);

    try {
        const QSizeF minimum = barcode->minimumSize();
        const bool linear = barcode->dimensions() == Zebrik::Dimensionality::Linear;
        if (minimum.isEmpty()) {
            check(barcode->toImage(1).isNull());
            check(barcode->toSvg(1.0).isEmpty());
            return 0;
        }
        const QMargins zoneMargins = barcode->quietZoneMargins();
        check(zoneMargins.left() >= 0 && zoneMargins.top() >= 0 && zoneMargins.right() >= 0
              && zoneMargins.bottom() >= 0);
        const qint64 symbolWidth = qint64(minimum.width());
        // Linear symbols: the text band below the bars is 10 modules.
        const int band = linear && text ? TextBandModules : 0;
        const qint64 symbolHeight = qint64(minimum.height()) - band;
        check(symbolHeight > 0);

        // At a number of pixels per module: linear symbols barHeight pixels
        // high (50 modules unless given), in whole symbol rows.
        if (pixelsPerModule < 1) {
            check(barcode->toImage(pixelsPerModule, barHeight).isNull());
        } else {
            const qint64 wanted = barHeight > 0 ? barHeight : qint64(DefaultBarModules) * pixelsPerModule;
            const qint64 expectedWidth = symbolWidth * pixelsPerModule;
            const qint64 expectedHeight = linear
                ? qMax<qint64>(1, wanted / symbolHeight) * symbolHeight + qint64(band) * pixelsPerModule
                : symbolHeight * pixelsPerModule;
            if (expectedWidth * expectedHeight <= MaxPixels) {
                const QImage image = barcode->toImage(pixelsPerModule, barHeight);
                check(image.width() == expectedWidth && image.height() == expectedHeight);
            }
        }

        // A requested size: fitted images never exceed it; centred ones are
        // exactly it, fractions dropped, a NaN extent being the symbol's own.
        const bool centred = flags & 4;
        const qreal shownWidth = std::isnan(width) ? minimum.width() : width;
        const qreal shownHeight = std::isnan(height) ? minimum.height() : height;
        if (!std::isinf(shownWidth) && !std::isinf(shownHeight) && shownWidth * shownHeight <= MaxPixels) {
            const QImage image = barcode->toImage(
                QSizeF(width, height), centred ? Zebrik::ImagePlacement::Centred : Zebrik::ImagePlacement::Fitted);
            // With text, the band grows with the module width: no simple
            // minimum height to compare with.
            if (band == 0 && shownWidth >= minimum.width() && shownHeight >= minimum.height())
                check(!image.isNull());
            if (!image.isNull()) {
                if (!centred) {
                    check(std::isnan(width) || image.width() <= width);
                    check(std::isnan(height) || image.height() <= height);
                } else {
                    check(image.width() == (std::isnan(width) ? symbolWidth : qint64(width)));
                    // With text, the band of a NaN height follows the width.
                    if (!std::isnan(height))
                        check(image.height() == qint64(height));
                    else if (band == 0)
                        check(image.height() == symbolHeight);
                }
            }
        }

        // SVG: one viewBox unit per module, linear symbols barHeight modules
        // high in whole symbol rows.
        const QByteArray svg = barcode->toSvg(moduleWidth, barHeight);
        const qint64 rows = linear
            ? qMax<qint64>(1, (barHeight > 0 ? barHeight : DefaultBarModules) / symbolHeight) * symbolHeight
            : symbolHeight;
        if (!(moduleWidth > 0) || std::isinf(moduleWidth)) {
            check(svg.isEmpty());
        } else if (!svg.isEmpty()) {
            checkSvg(svg, symbolWidth, rows + band, moduleWidth);
        } else {
            // Refused only when a side in millimetres is not a number.
            check(!std::isfinite(double(symbolWidth) * moduleWidth)
                  || !std::isfinite(double(rows + band) * moduleWidth));
        }
    } catch (const std::exception &) {
        // The ZXing writer may throw for content it cannot take; that is documented.
    }
    return 0;
}
