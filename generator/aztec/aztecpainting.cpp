// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Drawing of Aztec symbols (ISO/IEC 24778:2008, symbol structure): core with
// bullseye and orientation marks, reference grid, mode message and data
// layers, module by module in a work image around its centre module.
//
// Modules are written straight into the pixels: painting thousands of
// one-pixel rectangles through QPainter costs far more than the rest of the
// encoder, and gives the same pixels.

#include "aztecbarcode_p.h"
#include "aztecsymbolsize_p.h"

#include <QtGui/QPainter>

namespace Zebrik {

namespace {

constexpr int CompactWorkSide = 27;
constexpr int FullWorkSide = 151;
constexpr int GridReach = 74;     // the grid lines run from −74 to 74
constexpr int OuterGridLine = 64; // grid lines at 0, ±16, ±32, ±48, ±64

// Sets dark modules of a work image, (x, y) relative to its centre module.
class ModuleCanvas
{
public:
    ModuleCanvas(QImage &image, QRgb dark)
        : m_pixels(reinterpret_cast<QRgb *>(image.bits()))
        , m_stride(int(image.bytesPerLine() / sizeof(QRgb)))
        , m_centre(image.width() / 2)
        , m_dark(dark)
    {
    }

    void setDark(int x, int y) { m_pixels[(m_centre + y) * m_stride + m_centre + x] = m_dark; }

    void setDarkIf(bool dark, int x, int y)
    {
        if (dark)
            setDark(x, y);
    }

    void ring(int distance)
    {
        for (int i = -distance; i <= distance; ++i) {
            setDark(i, -distance);
            setDark(i, distance);
            setDark(-distance, i);
            setDark(distance, i);
        }
    }

private:
    QRgb *m_pixels;
    int m_stride;
    int m_centre;
    QRgb m_dark;
};

// The pixel of a dark module: the foreground painted over the background, in
// an opaque image. Only a translucent foreground needs a painter to blend.
QRgb darkPixel(const QColor &foreground, const QColor &background)
{
    if (foreground.alpha() == 255)
        return foreground.rgba();
    QImage blend(1, 1, QImage::Format_RGB32);
    blend.fill(background);
    QPainter painter(&blend);
    painter.fillRect(QRect(0, 0, 1, 1), foreground);
    painter.end();
    return blend.pixel(0, 0);
}

// Orientation marks on the ring at distance r: three modules at the top
// left, two at the top right, one at the bottom right.
void paintOrientationMarks(ModuleCanvas &canvas, int r)
{
    canvas.setDark(-r, -r);
    canvas.setDark(-r + 1, -r);
    canvas.setDark(-r, -r + 1);
    canvas.setDark(r, -r);
    canvas.setDark(r, -r + 1);
    canvas.setDark(r, r - 1);
}

// The left side of a layer turned a quarter counterclockwise `side` times:
// left, bottom, right, top.
inline void turn(int side, int x, int y, int *tx, int *ty)
{
    switch (side) {
    case 0:
        *tx = x;
        *ty = y;
        break;
    case 1:
        *tx = y;
        *ty = -x;
        break;
    case 2:
        *tx = -x;
        *ty = -y;
        break;
    default:
        *tx = -y;
        *ty = x;
        break;
    }
}

// Layers from the outermost inwards, each side by side, each side from its
// outer corner: for y = −D … d − 1 the outer then the inner module of the
// left side, turned for the other sides. Full-range symbols skip grid rows.
void paintLayers(ModuleCanvas &canvas, const BitBuffer &bits, const AztecSymbolSize &size)
{
    int index = 0;
    for (int layer = size.layers(); layer >= 1; --layer) {
        const int inner = size.innerDistance(layer);
        const int outer = size.outerDistance(layer);
        for (int side = 0; side < 4; ++side) {
            for (int y = -outer; y < inner; ++y) {
                if (!size.isCompact() && y % ReferenceGridSpacing == 0)
                    continue;
                int x0, y0, x1, y1;
                turn(side, -outer, y, &x0, &y0);
                turn(side, -inner, y, &x1, &y1);
                canvas.setDarkIf(bits.bitAt(index), x0, y0);
                canvas.setDarkIf(bits.bitAt(index + 1), x1, y1);
                index += 2;
            }
        }
    }
    Q_ASSERT(index == bits.size());
}

// Mode message bits clockwise from the top left, a quarter per side, at
// distance r; positions on the central grid row and column are skipped.
void paintModeMessage(ModuleCanvas &canvas, const BitBuffer &bits, int r, int reach, bool skipCentre)
{
    int index = 0;
    for (int side = 0; side < 4; ++side) {
        for (int t = -reach; t <= reach; ++t) {
            if (skipCentre && t == 0)
                continue;
            // top: (t, −r); right: (r, t); bottom: (−t, r); left: (−r, −t)
            int x, y;
            turn((4 - side) % 4, t, -r, &x, &y);
            canvas.setDarkIf(bits.bitAt(index++), x, y);
        }
    }
}

QImage cropCentre(const QImage &image, int side)
{
    const int offset = (image.width() - side) / 2;
    return image.copy(offset, offset, side, side);
}

} // namespace

void AztecBarcode::paintCompactCore(QImage &image) const
{
    ModuleCanvas canvas(image, darkPixel(foreground, background));
    canvas.setDark(0, 0);
    canvas.ring(2);
    canvas.ring(4);
    paintOrientationMarks(canvas, 5);
}

void AztecBarcode::paintFullCore(QImage &image) const
{
    ModuleCanvas canvas(image, darkPixel(foreground, background));
    // Reference grid: alternating modules along every 16th row and column,
    // dark where both coordinates are even. Inside the core every such
    // module lies on a dark bullseye ring, so nothing needs clearing there.
    for (int line = -OuterGridLine; line <= OuterGridLine; line += ReferenceGridSpacing) {
        for (int t = -GridReach; t <= GridReach; t += 2) {
            canvas.setDark(line, t);
            canvas.setDark(t, line);
        }
    }
    canvas.setDark(0, 0);
    canvas.ring(2);
    canvas.ring(4);
    canvas.ring(6);
    paintOrientationMarks(canvas, 7);
}

void AztecBarcode::paintCompactLayers(QImage &image, const BitBuffer &layerBits, int layers) const
{
    ModuleCanvas canvas(image, darkPixel(foreground, background));
    paintLayers(canvas, layerBits, AztecSymbolSize(true, layers));
}

void AztecBarcode::paintFullLayers(QImage &image, const BitBuffer &layerBits, int layers) const
{
    ModuleCanvas canvas(image, darkPixel(foreground, background));
    paintLayers(canvas, layerBits, AztecSymbolSize(false, layers));
}

void AztecBarcode::paintCompactModeMessage(QImage &image, const BitBuffer &modeMessage) const
{
    ModuleCanvas canvas(image, darkPixel(foreground, background));
    paintModeMessage(canvas, modeMessage, 5, 3, false);
}

void AztecBarcode::paintFullModeMessage(QImage &image, const BitBuffer &modeMessage) const
{
    ModuleCanvas canvas(image, darkPixel(foreground, background));
    paintModeMessage(canvas, modeMessage, 7, 5, true);
}

QImage AztecBarcode::cropCompactSymbol(const QImage &image, int layers)
{
    return cropCentre(image, AztecSymbolSize(true, layers).side());
}

QImage AztecBarcode::cropFullSymbol(const QImage &image, int layers)
{
    return cropCentre(image, AztecSymbolSize(false, layers).side());
}

QImage AztecBarcode::paintSymbol(const AztecSymbolSize &size, const BitBuffer &layerBits,
                                 const BitBuffer &modeMessage) const
{
    const bool compact = size.isCompact();
    const int workSide = compact ? CompactWorkSide : FullWorkSide;
    QImage image(workSide, workSide, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    image.fill(background);
    if (compact) {
        paintCompactCore(image);
        paintCompactLayers(image, layerBits, size.layers());
        paintCompactModeMessage(image, modeMessage);
        return cropCompactSymbol(image, size.layers());
    }
    paintFullCore(image);
    paintFullLayers(image, layerBits, size.layers());
    paintFullModeMessage(image, modeMessage);
    return cropFullSymbol(image, size.layers());
}

} // namespace Zebrik
