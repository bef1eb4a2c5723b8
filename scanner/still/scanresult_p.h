// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/scanresult.h>

#include <zxingcompat.h>

#include <QtCore/QSharedData>
#include <QtGui/QTransform>

namespace Zebrik {

class ScanResultPrivate : public QSharedData
{
public:
    QVariant content;
    QRect boundingRect;
    Format::BarcodeFormat format = Format::NoFormat;

    /// The private object a result shares with its copies.
    static const ScanResultPrivate *get(const ScanResult &result) { return result.d.constData(); }

    /// The one conversion of a reader result into a ScanResult. An invalid
    /// reader result gives the empty result. @p transform maps the reader's
    /// pixel coordinates to the picture as the caller sees it (identity for
    /// still images). The bounding rectangle covers the symbol's pixels
    /// and, for a non-empty @p readSize (the size of the picture the reader
    /// saw), lies within that picture.
    static ScanResult fromZXingResult(const ZXing::Result &result, const QTransform &transform,
                                      const QSize &readSize = QSize());
};

} // namespace Zebrik
