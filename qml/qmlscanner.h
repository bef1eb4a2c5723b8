// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>
#include <Zebrik/videoscanner.h>

#include <QtQml/qqmlregistration.h>

// The scanner library's own types, made known to QML as they are: the
// library does not link Qt QML, so the registration lives here.

/// VideoScanner { videoSink: output.videoSink; formats: Format.QRCode }
struct VideoScannerForeign
{
    Q_GADGET
    QML_FOREIGN(Zebrik::VideoScanner)
    QML_NAMED_ELEMENT(VideoScanner)
};

/// The result gadget: result.text, result.format, result.boundingRect.
struct ScanResultForeign
{
    Q_GADGET
    QML_FOREIGN(Zebrik::ScanResult)
    QML_ANONYMOUS
};

// The Format flags (Format.QRCode | Format.EAN13) are registered by the
// plugin itself: Qt 6.4's type registrar cannot register a foreign namespace.
