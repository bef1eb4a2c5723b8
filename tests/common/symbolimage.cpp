// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "symbolimage.h"

#include <QtGui/QPainter>

namespace ZebrikTest {

namespace {

// Encodes text as a matrix of modules and paints such a matrix into a test image. The painter
// takes its rectangle from symbolRect(), so callers can compute where a symbol lies from the same
// layout. One-row matrices count as linear codes.
bool isLinear(const ZXing::BitMatrix &modules)
{
    return modules.height() == 1;
}

QSize symbolSize(const ZXing::BitMatrix &modules, const SymbolLayout &layout)
{
    const int height = isLinear(modules) ? layout.linearHeight : modules.height() * layout.moduleSize;
    return QSize(modules.width() * layout.moduleSize, height);
}

} // namespace

QRect symbolRect(const ZXing::BitMatrix &modules, const SymbolLayout &layout)
{
    return QRect(layout.origin, symbolSize(modules, layout));
}

QImage paintModules(const ZXing::BitMatrix &modules, const SymbolLayout &layout)
{
    const QRect rect = symbolRect(modules, layout);
    // With no canvas size, the origin doubles as the margin on all sides: 21 × 21 modules of 4
    // pixels at (10, 20) take 84 × 84 pixels in a 104 × 124 image.
    const QSize canvas =
        layout.canvas.isEmpty() ? rect.size() + QSize(2 * layout.origin.x(), 2 * layout.origin.y()) : layout.canvas;
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(layout.background);
    QPainter painter(&image);
    const int rows = isLinear(modules) ? 1 : modules.height();
    const int rowHeight = isLinear(modules) ? layout.linearHeight : layout.moduleSize;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            if (modules.get(x, y))
                painter.fillRect(rect.x() + x * layout.moduleSize, rect.y() + y * rowHeight, layout.moduleSize,
                                 rowHeight, layout.foreground);
        }
    }
    return image;
}

ZXing::BitMatrix writeModules(ZXing::BarcodeFormat format, const std::wstring &content, ZXing::CharacterSet encoding)
{
    ZXing::MultiFormatWriter writer(format);
    // Without a margin in the matrix, symbolRect() encloses the symbol alone.
    writer.setMargin(0);
    if (encoding != ZXing::CharacterSet::Unknown)
        writer.setEncoding(encoding);
    // Size 0 × 0 asks for the smallest matrix, one cell per module.
    return writer.encode(content, 0, 0);
}

} // namespace ZebrikTest
