// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Include guard, not #pragma once: the build stages a copy of this header,
// and moc's output includes the original next to the copy.
#ifndef ZEBRIK_VIDEOSCANNER_H
#define ZEBRIK_VIDEOSCANNER_H

#include <Zebrik/format.h>
#include <Zebrik/scanresult.h>
#include <Zebrik/zebrikscanner_export.h>

#include <QtCore/QObject>

#include <memory>

QT_BEGIN_NAMESPACE
class QVideoSink;
QT_END_NAMESPACE

namespace Zebrik {

class VideoScannerPrivate;

/**
 * Scans the frames of a QVideoSink (a camera's or a media player's)
 * continuously on a thread of its own, and publishes the latest result.
 *
 * At most one frame is decoded at a time: frames that arrive meanwhile are
 * dropped, not queued, so the decode rate follows the reader and no backlog
 * builds up. Frames in ordinary memory are read where they lie on the
 * scanner thread, the thread named "Zebrik Barcode Scanner Worker". Frames
 * of more than 2^28 pixels are not read, as with ImageScanner::scan().
 *
 * Use the scanner from the thread it lives on (its owner thread): every
 * signal is emitted there, and the getters and setters must be called there.
 * The destructor waits for a decode in progress to finish.
 */
class ZEBRIKSCANNER_EXPORT VideoScanner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Zebrik::ScanResult result READ result NOTIFY resultChanged)
    Q_PROPERTY(Zebrik::Format::BarcodeFormats formats READ formats WRITE setFormats NOTIFY formatsChanged)
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_MOC_INCLUDE(<QtMultimedia/QVideoSink>)

public:
    /// Starts the scanner thread; no sink is set and no formats are requested.
    explicit VideoScanner(QObject *parent = nullptr);
    /// Stops the scanner thread, after the frame being decoded, if any.
    ~VideoScanner() override;

    /// The result of the last frame decoded: the empty result before any
    /// frame, and when the last frame showed no symbol.
    ScanResult result() const;

    /// The symbologies looked for; the empty set (the default) looks for
    /// every symbology the reader knows, as ImageScanner::scan() does.
    Format::BarcodeFormats formats() const;
    /// Applies from the next frame taken; a frame being decoded keeps the set
    /// it was taken with. Emits formatsChanged() on a real change only.
    void setFormats(Format::BarcodeFormats formats);

    /// The sink being scanned, not owned; nullptr when none is set.
    QVideoSink *videoSink() const;
    /// Scans the frames of @p sink from now on and stops scanning the previous
    /// one; nullptr stops scanning. Emits videoSinkChanged() on a real change
    /// only. When a sink that is set is destroyed, the scanner forgets it as
    /// setVideoSink(nullptr) would.
    void setVideoSink(QVideoSink *sink);

Q_SIGNALS:
    /// A decoded frame gave a result different from the last one, in content,
    /// position or format (also the empty result after a found one).
    void resultChanged(const Zebrik::ScanResult &scanResult);
    /// A decoded frame gave other content than the last announced content
    /// (also no content after some, and back).
    void resultContentChanged(const Zebrik::ScanResult &scanResult);
    void formatsChanged();
    void videoSinkChanged();

private:
    friend class VideoScannerPrivate;
    std::unique_ptr<VideoScannerPrivate> d;
};

} // namespace Zebrik

#endif // ZEBRIK_VIDEOSCANNER_H
