// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtCore/QCommandLineOption>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

/**
 * The print options of `zebrik generate`: --scale N (pixels per module),
 * --quiet-zone standard|none|symbology|N (the tool's default is the
 * standard's minimum), --text (human-readable text), and SVG output when the
 * output path ends in ".svg" or is "-" (standard output).
 */
class PrintOptions
{
public:
    PrintOptions();

    void addTo(QCommandLineParser &parser) const;
    /// Reads the options; false with the reason in @p error for bad values.
    bool read(const QCommandLineParser &parser, QString *error);
    /// Sets the quiet zone and the text on @p barcode.
    void applyTo(Zebrik::Barcode &barcode) const;

    /// 0 when --scale is not given.
    int scale() const { return m_scaleValue; }
    /// The module width of SVG output in millimetres: --scale CSS pixels
    /// (1/96 inch each), or 0.33 mm without --scale.
    qreal svgModuleWidth() const;

    /// Whether @p output asks for SVG: a ".svg" file, or "-".
    static bool isSvgOutput(const QString &output);

private:
    QCommandLineOption m_scale;
    QCommandLineOption m_quietZone;
    QCommandLineOption m_text;
    int m_scaleValue = 0;
    Zebrik::QuietZone m_zone = Zebrik::QuietZone::Standard;
    int m_modules = 0;
    bool m_showText = false;
};
