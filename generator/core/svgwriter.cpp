// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "svgwriter_p.h"

#include <charconv>
#include <cstring>

namespace Zebrik {

namespace {

// Appends decimal integers without QByteArray::number()'s allocations: a
// version 40 QR Code has thousands of runs, four numbers each.
class PathBuilder
{
public:
    // Keeps a reference to the caller's buffer, which must outlive the builder; each rectangle
    // lands at the buffer's current end.
    explicit PathBuilder(QByteArray &out)
        : m_out(out)
    {
    }

    void rectangle(int x, int y, int width, int height)
    {
        // Five ints of at most 11 characters and seven literal characters make 62 bytes at most,
        // so to_chars() cannot run out of room and its error code needs no check.
        char buffer[64];
        char *p = buffer;
        *p++ = 'M';
        p = std::to_chars(p, buffer + sizeof buffer, x).ptr;
        *p++ = ' ';
        p = std::to_chars(p, buffer + sizeof buffer, y).ptr;
        *p++ = 'h';
        p = std::to_chars(p, buffer + sizeof buffer, width).ptr;
        *p++ = 'v';
        p = std::to_chars(p, buffer + sizeof buffer, height).ptr;
        *p++ = 'h';
        *p++ = '-';
        // The width again, after a minus sign, leads back to the left edge, and z closes that
        // side: (3, 0, 2, 1) becomes M3 0h2v1h-2z.
        p = std::to_chars(p, buffer + sizeof buffer, width).ptr;
        *p++ = 'z';
        m_out.append(buffer, p - buffer);
    }

private:
    QByteArray &m_out;
};

QByteArray number(qreal value)
{
    // Eight significant digits, trailing zeros dropped, with a decimal point whatever the locale.
    return QByteArray::number(value, 'g', 8);
}

QByteArray colour(const QColor &color)
{
    // HexRgb drops the alpha, which fillAttributes() writes separately.
    return color.name(QColor::HexRgb).toLatin1();
}

// fill="#rrggbb", and fill-opacity when the colour is translucent.
QByteArray fillAttributes(const QColor &color)
{
    QByteArray attributes = "fill=\"" + colour(color) + '"';
    // Alpha 128, for example, gives fill-opacity 0.50196078.
    if (color.alpha() < 255)
        attributes += " fill-opacity=\"" + number(color.alpha() / 255.0) + '"';
    return attributes;
}

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The dark runs of every band of identical pixel rows.
void appendModules(PathBuilder &path, const QImage &image, uint light, int rowModules)
{
    const int width = image.width();
    const size_t rowBytes = size_t(width) * sizeof(quint32);
    int y = 0;
    while (y < image.height()) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        int band = 1;
        // Each further row is compared with the band's first one, over its pixels only, not any
        // padding of the scan line.
        while (y + band < image.height() && std::memcmp(image.constScanLine(y + band), row, rowBytes) == 0)
            ++band;
        for (int x = 0; x < width;) {
            if (row[x] == light) {
                ++x;
                continue;
            }
            // With L light and D dark, the row L D D L D gives runs at x 1, width 2, and x 4,
            // width 1; a band of three such rows makes each rectangle 3 * rowModules high.
            const int start = x;
            while (x < width && row[x] != light)
                ++x;
            path.rectangle(start, y * rowModules, x - start, band * rowModules);
        }
        y += band;
    }
}

} // namespace

QByteArray symbolToSvg(const SvgSymbol &symbol, qreal moduleMillimetres, const QColor &foreground,
                       const QColor &background)
{
    // Pixels are compared with lightPixel as raw 32-bit words, so the two must share a format;
    // 32-bit images therefore keep theirs.
    const QImage image =
        symbol.image.depth() == 32 ? symbol.image : symbol.image.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const qreal height = qreal(image.height()) * symbol.rowModules + symbol.textHeight;

    QByteArray svg;
    svg.reserve(4096 + qsizetype(width) * image.height() / 2);
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    // The physical size alone carries the scale: 100 modules of 0.33 mm are 33 mm wide, while the
    // viewBox stays 100 units.
    svg += number(width * moduleMillimetres) + "mm\" height=\"" + number(height * moduleMillimetres);
    svg += "mm\" viewBox=\"0 0 " + number(width) + ' ' + number(height) + "\" shape-rendering=\"crispEdges\">\n";
    if (background.alpha() > 0)
        svg += "<rect width=\"" + number(width) + "\" height=\"" + number(height) + "\" " + fillAttributes(background)
            + "/>\n";

    svg += "<path " + fillAttributes(foreground) + " d=\"";
    // The builder writes straight into svg, inside the still open d attribute, so nothing else may
    // be appended before the closing quote.
    PathBuilder path(svg);
    appendModules(path, image, symbol.lightPixel, symbol.rowModules);
    // These bars may have fractional coordinates, hence number() instead of the integer-only
    // builder.
    for (const QRectF &bar : symbol.extraBars) {
        svg += 'M' + number(bar.x()) + ' ' + number(bar.y()) + 'h' + number(bar.width()) + 'v' + number(bar.height())
            + "h-" + number(bar.width()) + 'z';
    }
    svg += "\"/>\n";

    for (const SvgText &text : symbol.texts) {
        svg += "<text x=\"" + number(text.x) + "\" y=\"" + number(text.baseline)
            + "\" font-family=\"DejaVu Sans\" font-size=\"" + number(text.size) + "\" text-anchor=\"middle\" "
            + fillAttributes(foreground) + '>' + escaped(text.text) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace Zebrik
