// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>

/// Makes video files of generated symbols for the QML tests, with ffmpeg.
class SlideshowMaker : public QObject
{
    Q_OBJECT
    /// Whether ffmpeg is there to make videos (the tests skip without it).
    Q_PROPERTY(bool available READ isAvailable CONSTANT)

public:
    using QObject::QObject;

    bool isAvailable() const;

    /**
     * An H.264 video of 480 × 272 pixels showing one slide per second, each
     * an entry of @p slides: an object { type, text } with a BarcodeImage.Type
     * and the payload, drawn with the symbology's quiet zone at a place that
     * moves from slide to slide, or null for a white slide; a white slide
     * ends the video. An empty URL when a symbol or the video cannot be made.
     */
    Q_INVOKABLE QUrl slideshow(const QVariantList &slides, const QString &name);

private:
    QTemporaryDir m_directory;
};
