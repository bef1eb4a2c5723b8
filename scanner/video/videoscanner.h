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
#include <QtCore/QRectF>

#include <memory>

QT_BEGIN_NAMESPACE
class QVideoFrame;
class QVideoSink;
QT_END_NAMESPACE

namespace Zebrik {

class VideoScannerPrivate;

/**
 * Scans the frames of a QVideoSink (a camera's or a media player's)
 * continuously on a thread of its own, and publishes the latest result.
 *
 * At most one frame is decoded at a time. Of the frames that arrive
 * meanwhile only the latest is kept (one frame held beside the sink's own),
 * and it is read as soon as the decode ends: the decode rate follows the
 * reader, no backlog builds up, and a symbol that comes into view during a
 * decode is read next, without waiting for another frame. Frames in ordinary memory are read where they lie on the
 * scanner thread, the thread named "Zebrik Barcode Scanner Worker". Frames
 * of more than 2^28 pixels are not read, as with ImageScanner::scan().
 *
 * The scanner reads the region of interest of each frame only (the whole
 * frame by default): a viewfinder that shows a target in the middle of the
 * picture reads that part, and a decode takes time in proportion to the
 * area read. Frames that show nothing may be read once more with their
 * luminance inverted (tryInverted, off by default), or with every further
 * read of a still picture (thorough, off by default).
 *
 * Use the scanner from the thread it lives on (its owner thread): every
 * signal is emitted there, and the getters and setters must be called there.
 * The destructor waits for a decode in progress to finish.
 */
class ZEBRIKSCANNER_EXPORT VideoScanner : public QObject
{
    Q_OBJECT
    /// The result of the last frame decoded (result()).
    Q_PROPERTY(Zebrik::ScanResult result READ result NOTIFY resultChanged)
    /// The symbologies looked for; empty for all (formats()).
    Q_PROPERTY(Zebrik::Format::BarcodeFormats formats READ formats WRITE setFormats NOTIFY formatsChanged)
    /// The sink whose frames are scanned, not owned (videoSink()).
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    /// Whether a frame showing nothing is read again inverted (tryInverted()).
    Q_PROPERTY(bool tryInverted READ tryInverted WRITE setTryInverted NOTIFY tryInvertedChanged)
    /// The part of each frame that is read, normalised (regionOfInterest()).
    Q_PROPERTY(QRectF regionOfInterest READ regionOfInterest WRITE setRegionOfInterest RESET resetRegionOfInterest
                   NOTIFY regionOfInterestChanged)
    /// Whether a frame showing nothing gets the still-image further reads (isThorough()).
    Q_PROPERTY(bool thorough READ isThorough WRITE setThorough NOTIFY thoroughChanged)
    Q_MOC_INCLUDE(<QtMultimedia / QVideoSink>)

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

    /**
     * The sink being scanned, not owned; nullptr when none is set, and from
     * the moment a set sink's destruction reaches QObject's destructor (where
     * QObject::destroyed() is emitted), on whatever thread it is destroyed.
     * A sink that another thread may destroy can be gone right after this
     * returns: keep it alive while you use the pointer.
     */
    QVideoSink *videoSink() const;
    /**
     * Scans the frames of @p sink from now on and stops scanning the previous
     * one; nullptr stops scanning. Emits videoSinkChanged() on a real change
     * only. @p sink may live on and be destroyed on any thread; when a sink
     * that is set is destroyed, the scanner forgets it at once, as
     * setVideoSink(nullptr) would, and emits videoSinkChanged() on its own
     * thread: at once when the sink is destroyed there, else from its event
     * loop (not at all when another sink was set meanwhile). @p sink must not
     * be in destruction when it is set.
     */
    void setVideoSink(QVideoSink *sink);

    /**
     * Whether a frame in which nothing is found is read a second time with
     * its luminance inverted, for light-on-dark symbols (dark-mode screens,
     * laser-etched metal, inverted labels). ImageScanner::scan() always
     * does; here the default is off, because most frames of a video show
     * nothing, and on those the second read (an inverted grey copy of the
     * region, then the reader again) nearly triples the decode time: about
     * 280 ms of processor time instead of 100 ms on a 1920 × 1080 frame of
     * noise (bench/firstread_bench), which divides the frame rate scanned and
     * multiplies the wait for the first read of a symbol that comes into
     * view alike. Switch it on where light-on-dark symbols are expected,
     * ideally with a region of interest (70 ms for a quarter of that frame).
     */
    bool tryInverted() const;
    /// Applies from the next frame taken. Emits tryInvertedChanged() on a
    /// real change only.
    void setTryInverted(bool tryInverted);

    /**
     * Reads @p frame at once, on the calling thread, as the scanner reads the
     * frames of its sink: with formats(), tryInverted(), isThorough() and
     * regionOfInterest() as they are; the rectangle in frame coordinates.
     * For frames at hand that must each be read, none skipped (a file
     * scanned as fast as it decodes). Neither changes result() nor emits a
     * signal. May be called on any thread, several at a time, as long as
     * no setting changes during the call. The empty result for an invalid
     * frame and for one the scanner cannot read.
     */
    ScanResult scanFrame(const QVideoFrame &frame) const;

    /**
     * Whether a frame in which the first read finds nothing is read further
     * as ImageScanner::scan() reads a still picture: the fixed-threshold
     * binarizer, the inverted luminance, a smoothed copy and, for regions
     * of at most 2^16 pixels (256 × 256, say), a double-size copy, in this
     * order, until one finds a symbol. It reads blurred, noisy, low-contrast,
     * light-on-dark and very small symbols that the first read misses
     * (tryInverted() is then implied). The default is off: on a frame that
     * shows nothing, which is most frames of a video, the further reads cost
     * three to four times the first read: about 270 ms of processor time
     * instead of 75 ms on a 1920 × 1080 frame of light noise, 145 ms instead
     * of 45 ms on a cluttered one (bench/videoscanner_bench), and the frame
     * rate scanned and the wait for the first read of a symbol that comes
     * into view grow alike. Switch it on for a still scene, a document
     * camera, or with a small region of interest.
     */
    bool isThorough() const;
    /// Applies from the next frame taken. Emits thoroughChanged() on a real
    /// change only.
    void setThorough(bool thorough);

    /**
     * The part of each frame that is read, in normalised frame coordinates:
     * (0, 0) is the top-left corner of the picture as shown (whatever the
     * direction of the frame's scan lines), (1, 1) the bottom-right one. The
     * default, QRectF(0, 0, 1, 1), is the whole frame. The region is read
     * in place, without a copy of the frame, and the rectangles of results
     * are in frame coordinates (pixels of the whole frame), as without a
     * region. A frame reads every pixel the region touches, at least one.
     */
    QRectF regionOfInterest() const;
    /**
     * Applies from the next frame taken. @p region is clamped to the frame:
     * a negative width or height is normalised first (QRectF::normalized()),
     * then the rectangle is intersected with QRectF(0, 0, 1, 1). A rectangle
     * with a coordinate that is not finite (NaN, infinite), or that is
     * empty or lies wholly outside the frame after that, sets the whole
     * frame. regionOfInterest() returns the clamped rectangle, and
     * regionOfInterestChanged() is emitted when it changes.
     */
    void setRegionOfInterest(const QRectF &region);
    /// Sets the whole frame, QRectF(0, 0, 1, 1).
    void resetRegionOfInterest();

Q_SIGNALS:
    /// A decoded frame gave a result different from the last one, in content,
    /// position or format (also the empty result after a found one).
    void resultChanged(const Zebrik::ScanResult &scanResult);
    /// A decoded frame gave other content than the last announced content
    /// (also no content after some, and back).
    void resultContentChanged(const Zebrik::ScanResult &scanResult);
    /// formats() changed.
    void formatsChanged();
    /// videoSink() changed, by setVideoSink() or by the sink's destruction.
    void videoSinkChanged();
    /// tryInverted() changed.
    void tryInvertedChanged();
    /// regionOfInterest() changed.
    void regionOfInterestChanged();
    /// isThorough() changed.
    void thoroughChanged();

private:
    friend class VideoScannerPrivate;
    std::unique_ptr<VideoScannerPrivate> d;
};

} // namespace Zebrik

#endif // ZEBRIK_VIDEOSCANNER_H
