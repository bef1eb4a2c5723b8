// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/format.h>

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtMultimedia/QVideoFrame>

#include <cstring>

namespace Zebrik {

/**
 * One video frame on its way to the scanner thread, with the scanner's
 * settings in force when it arrived (format request, inverted pass, thorough
 * read, region of interest) and the direction of its scan lines.
 *
 * A frame in ordinary memory is mapped and read where it lies on the scanner
 * thread. A frame in graphics memory is prepared on the thread that receives
 * it (prepareTextureFrame()): its first plane is copied into a buffer owned by
 * the scanner, or, for the sampler and JPEG formats, it is converted to a
 * QImage. Copies of this value share the frame and the image and copy the
 * pointer to the plane copy, never its bytes.
 */
class VideoScannerFrame
{
public:
    VideoScannerFrame() = default;
    VideoScannerFrame(const QVideoFrame &frame, bool verticallyFlipped, Format::BarcodeFormats formats)
        : m_frame(frame)
        , m_formats(formats)
        , m_verticallyFlipped(verticallyFlipped)
    {
    }

    /// The frame lives in graphics memory and must be copied before it is queued.
    bool copyRequired() const { return m_frame.handleType() == QVideoFrame::RhiTextureHandle; }

    /// The pixel format can only be read through QVideoFrame::toImage().
    bool convertRequired() const
    {
        switch (m_frame.pixelFormat()) {
        case QVideoFrameFormat::Format_SamplerExternalOES:
        case QVideoFrameFormat::Format_Jpeg:
        case QVideoFrameFormat::Format_SamplerRect:
            return true;
        default:
            return false;
        }
    }

    /// Maps the frame for reading unless its pixels are already at hand as a
    /// copy or an image. A failed mapping shows as bits() == nullptr, even
    /// where another holder of the frame has it mapped (say, read-write, which
    /// makes our read-only mapping fail): only a mapping of our own is read.
    void map()
    {
        if (!m_mapped && !m_frameData && m_image.isNull() && isMappable(m_frame))
            m_mapped = m_frame.map(QVideoFrame::ReadOnly);
    }

    /// Qt 6.4's QVideoFrame::map() places the chroma planes of the planar
    /// 4:2:0 formats by dividing by half the frame height: a frame one row
    /// high raises SIGFPE there, so it is never mapped and reads as nothing.
    static bool isMappable(const QVideoFrame &frame)
    {
        switch (frame.pixelFormat()) {
        case QVideoFrameFormat::Format_YUV420P:
        case QVideoFrameFormat::Format_YV12:
        case QVideoFrameFormat::Format_YUV420P10:
            return frame.height() >= 2;
        default:
            return true;
        }
    }

    /// Undoes map(); a mapping made by another holder of the frame stays.
    void unmap()
    {
        if (m_mapped)
            m_frame.unmap();
        m_mapped = false;
    }

    /// Converts the frame once; QVideoFrame::toImage() already turns a
    /// bottom-to-top frame upright.
    void convertToImage()
    {
        if (m_image.isNull())
            m_image = m_frame.toImage();
    }

    /// Copies the first plane of the mapped frame into @p buffer, which is
    /// reallocated only when the plane's size changes, and reads from the copy
    /// from now on, with the row stride the plane had when it was mapped.
    void copyFrameData(QByteArray &buffer)
    {
        const qsizetype length = m_mapped ? qMax(0, m_frame.mappedBytes(0)) : 0;
        if (buffer.size() != length)
            buffer.resize(length);
        char *target = buffer.data(); // detaches
        if (length > 0)
            std::memcpy(target, m_frame.bits(0), size_t(length));
        m_frameData = reinterpret_cast<const uchar *>(target);
        m_frameDataSize = length;
        m_frameDataStride = m_mapped ? m_frame.bytesPerLine(0) : 0;
    }

    /// Prepares a texture-backed frame on the receiving thread: converts it or
    /// copies its first plane into @p buffer, and unmaps it.
    void prepareTextureFrame(QByteArray &buffer)
    {
        map();
        if (convertRequired())
            convertToImage();
        else
            copyFrameData(buffer); // an empty copy when mapping failed: read as nothing
        unmap();
    }

    /// The first byte of the first plane: the copy, the mapped frame or the
    /// converted image; nullptr when the pixels cannot be had.
    const uchar *bits() const
    {
        if (m_frameData)
            return m_frameData;
        if (m_image.isNull())
            return m_mapped ? m_frame.bits(0) : nullptr;
        return m_image.bits();
    }

    /// The byte count behind bits(): every view over the frame's memory must
    /// fit inside it.
    qsizetype planeSize() const
    {
        if (m_frameData)
            return m_frameDataSize;
        if (m_image.isNull())
            return m_mapped ? qMax(0, m_frame.mappedBytes(0)) : 0;
        return m_image.sizeInBytes();
    }

    int width() const { return m_frame.width(); }
    int height() const { return m_frame.height(); }
    /// The row stride of the first plane; for a copy, the stride it was mapped with.
    int bytesPerLine() const { return m_frameData ? m_frameDataStride : m_frame.bytesPerLine(0); }
    QVideoFrameFormat::PixelFormat pixelFormat() const { return m_frame.pixelFormat(); }

    QImage image() const { return m_image; }
    Format::BarcodeFormats formats() const { return m_formats; }
    bool isVerticallyFlipped() const { return m_verticallyFlipped; }

    /// Whether a frame that shows nothing is read once more, inverted.
    bool tryInverted() const { return m_tryInverted; }
    void setTryInverted(bool tryInverted) { m_tryInverted = tryInverted; }

    /// Whether a frame that shows nothing gets the still scanner's further
    /// reads (the inverted one among them).
    bool isThorough() const { return m_thorough; }
    void setThorough(bool thorough) { m_thorough = thorough; }

    /// The part of the frame read, in normalised frame coordinates (top-left
    /// origin whatever the scan-line direction), already clamped to the
    /// frame by the scanner; the whole frame by default.
    QRectF regionOfInterest() const { return m_regionOfInterest; }
    void setRegionOfInterest(const QRectF &region) { m_regionOfInterest = region; }

private:
    QVideoFrame m_frame;
    const uchar *m_frameData = nullptr; // into the scanner's copy buffer; not owned
    QImage m_image;
    Format::BarcodeFormats m_formats;
    bool m_verticallyFlipped = false;
    bool m_tryInverted = false;
    bool m_thorough = false;
    QRectF m_regionOfInterest{0.0, 0.0, 1.0, 1.0};
    bool m_mapped = false; // by map(), on this copy
    qsizetype m_frameDataSize = 0;
    int m_frameDataStride = 0;
};

} // namespace Zebrik

Q_DECLARE_METATYPE(Zebrik::VideoScannerFrame)
