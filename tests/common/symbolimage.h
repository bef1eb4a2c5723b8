// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <zxingcompat.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <string>

namespace ZebrikTest {

/// Where and how big a test symbol is painted.
struct SymbolLayout
{
    QPoint origin{40, 40}; ///< top-left pixel of the symbol's first module
    int moduleSize = 4;    ///< pixels per module, both axes
    int linearHeight = 80; ///< bar height in pixels of one-dimensional symbols
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    QSize canvas{0, 0}; ///< image size; empty: the symbol plus origin on each side
};

/// @p modules painted into a new Format_RGB32 image as @p layout says.
QImage paintModules(const ZXing::BitMatrix &modules, const SymbolLayout &layout = {});

/// The rectangle the symbol's modules cover in the image of paintModules().
QRect symbolRect(const ZXing::BitMatrix &modules, const SymbolLayout &layout = {});

/// @p content encoded by the ZXing writer (no quiet zone of its own).
ZXing::BitMatrix writeModules(ZXing::BarcodeFormat format, const std::wstring &content,
                              ZXing::CharacterSet encoding = ZXing::CharacterSet::Unknown);

} // namespace ZebrikTest
