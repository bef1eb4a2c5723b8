// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "printoptions.h"

#include <QtCore/QCommandLineParser>

using namespace Zebrik;

namespace {

// The largest --scale: a module of 1000 pixels is already a poster.
constexpr int MaximumScale = 1000;

// A CSS pixel, the unit of SVG lengths without a unit, is 1/96 inch; a
// document of N such pixels per module opens N screen pixels per module in a
// browser or an SVG renderer at its default resolution.
constexpr qreal MillimetresPerCssPixel = 25.4 / 96;

// The nominal EAN-13 module (ISO/IEC 15420), the SVG default.
constexpr qreal DefaultSvgModuleWidth = 0.33;

} // namespace

// The options are members so that addTo() and read() use the same definitions. The first two name
// a value and so require one; --text names none and is a plain switch.
PrintOptions::PrintOptions()
    : m_scale(QStringLiteral("scale"),
              QStringLiteral("Pixels per module (per narrow element for Code 39, ITF and Codabar), instead of "
                             "--size. Linear symbols are 50 modules high. In SVG, N CSS pixels (1/96 inch) "
                             "per module instead of 0.33 mm."),
              QStringLiteral("N"))
    , m_quietZone(QStringLiteral("quiet-zone"),
                  QStringLiteral("The light margin: 'standard' (the default: each symbology standard's "
                                 "minimum, e.g. 4 modules for QR Code, 11 and 7 for EAN-13), 'none', "
                                 "'symbology' (the library's own margin) or a number of modules."),
                  QStringLiteral("ZONE"))
    , m_text(QStringLiteral("text"),
             QStringLiteral("Human-readable text under linear symbols (DejaVu Sans): EAN-13 in the retail "
                            "layout, the payload under the bars for the others."))
{
}

// Must run before the parser parses the arguments, or these options are unknown to it.
void PrintOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({m_scale, m_quietZone, m_text});
}

// Expects a parser that has already parsed. Options not given leave their fields as they were.
// After false the fields are not to be used: --scale 5000 is refused with 5000 already in
// m_scaleValue.
bool PrintOptions::read(const QCommandLineParser &parser, QString *error)
{
    if (parser.isSet(m_scale)) {
        bool ok = false;
        m_scaleValue = parser.value(m_scale).toInt(&ok);
        if (!ok || m_scaleValue < 1 || m_scaleValue > MaximumScale) {
            *error = QStringLiteral("--scale takes a whole number from 1 to %1, not '%2'")
                         .arg(MaximumScale)
                         .arg(parser.value(m_scale));
            return false;
        }
    }
    if (parser.isSet(m_quietZone)) {
        // Lower-cased for the comparisons, so "None" works too; the error message quotes the value
        // as typed.
        const QString value = parser.value(m_quietZone).toLower();
        bool ok = false;
        // For the words, ok is false and modules is 0, so the number branch has to test ok, or any
        // unknown word would count as 0 modules.
        const int modules = value.toInt(&ok);
        if (value == QLatin1String("standard")) {
            m_zone = QuietZone::Standard;
        } else if (value == QLatin1String("none")) {
            m_zone = QuietZone::Modules;
            // No margin is expressed as a count of zero modules, the same state that --quiet-zone
            // 0 gives.
            m_modules = 0;
        } else if (value == QLatin1String("symbology")) {
            m_zone = QuietZone::Symbology;
        } else if (ok && modules >= 0 && modules <= 1000) {
            m_zone = QuietZone::Modules;
            m_modules = modules;
        } else {
            *error = QStringLiteral("--quiet-zone takes standard, none, symbology or a number of modules "
                                    "from 0 to 1000, not '%1'")
                         .arg(parser.value(m_quietZone));
            return false;
        }
    }
    m_showText = parser.isSet(m_text);
    return true;
}

void PrintOptions::applyTo(Barcode &barcode) const
{
    // The module count is handed over with each kind of zone, though read() sets it only for
    // "none" and for a number.
    barcode.setQuietZone(m_zone, m_modules);
    barcode.setHumanReadableTextVisible(m_showText);
}

qreal PrintOptions::svgModuleWidth() const
{
    // Zero can only mean that --scale was not given, since read() accepts 1 and up. --scale 4
    // gives 4 * 25.4 / 96, about 1.06 mm.
    return m_scaleValue > 0 ? m_scaleValue * MillimetresPerCssPixel : DefaultSvgModuleWidth;
}

bool PrintOptions::isSvgOutput(const QString &output)
{
    // The whole output must be "-", while the suffix may be in either case: "code.SVG" counts,
    // "a-b.png" does not.
    return output == QLatin1String("-") || output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}
