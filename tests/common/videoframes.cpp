// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "videoframes.h"

#include "mediafiles.h"

#include <zxingcompat.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QPainter>

#include <cstring>

namespace ZebrikTest {

namespace {

using F = QVideoFrameFormat;

// Where a format keeps the luminance of a pixel in its first plane.
enum class Sample {
    Grey,         // one byte
    RedGreenBlue, // three channel bytes, each set to the grey value
    High16,       // little-endian word, grey in the high byte
    P010,         // little-endian word, 10 bits in the high bits
    Low10,        // little-endian word, 10 bits in the low bits
};

struct SampleLayout
{
    Sample sample;
    int offset;                       // of the grey byte (or of the word) within a pixel
    int step;                         // bytes per pixel
    int red = 0, green = 0, blue = 0; // channel bytes for RedGreenBlue
};

// Byte layouts as Qt documents them for each QVideoFrameFormat::PixelFormat.
SampleLayout sampleLayout(F::PixelFormat format)
{
    switch (format) {
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888:
        // The last three numbers are the byte positions of red, green and blue. The offset is not
        // used for this kind, and the fourth byte, alpha or padding, keeps its noise.
        return {Sample::RedGreenBlue, 0, 4, 1, 2, 3};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888:
        return {Sample::RedGreenBlue, 0, 4, 2, 1, 0};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        return {Sample::RedGreenBlue, 0, 4, 3, 2, 1};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        return {Sample::RedGreenBlue, 0, 4, 0, 1, 2};
    case F::Format_AYUV:
    case F::Format_AYUV_Premultiplied:
        // Offset 1 steps over the alpha byte in front of Y.
        return {Sample::Grey, 1, 4};
    case F::Format_UYVY:
        // Chroma comes first here, so Y sits in the odd bytes; YUYV has it in the even ones.
        return {Sample::Grey, 1, 2};
    case F::Format_YUYV:
        return {Sample::Grey, 0, 2};
    case F::Format_Y16:
    case F::Format_P016:
        return {Sample::High16, 0, 2};
    case F::Format_P010:
        return {Sample::P010, 0, 2};
    case F::Format_YUV420P10:
        return {Sample::Low10, 0, 2};
    default: // planar and semi-planar 8-bit YUV, Y8: the Y plane first
        return {Sample::Grey, 0, 1};
    }
}

void writeSample(uchar *pixel, const SampleLayout &layout, uchar grey, QRandomGenerator &noise)
{
    // Drawn for every pixel, even where the kind ignores it, so the noise sequence advances by one
    // value per pixel in each format.
    const quint16 lowBits = quint16(noise.generate());
    switch (layout.sample) {
    case Sample::Grey:
        pixel[layout.offset] = grey;
        break;
    case Sample::RedGreenBlue:
        pixel[layout.red] = pixel[layout.green] = pixel[layout.blue] = grey;
        break;
    case Sample::High16:
        // Grey 0x80 with low bits 0x3c gives the word 0x803c, stored as the bytes 3c 80.
        qToLittleEndian<quint16>(quint16(grey << 8 | (lowBits & 0xff)), pixel);
        break;
    case Sample::P010:
        // Grey 200 with low bits 3: 200 << 2 | 3 is 803, and 803 << 6 is 0xc8c0. The high byte is
        // again 200 (0xc8), and the six lowest bits are zero.
        qToLittleEndian<quint16>(quint16((grey << 2 | (lowBits & 3)) << 6), pixel);
        break;
    case Sample::Low10:
        // The same sample stays 803, or 0x0323, so the high byte alone does not hold the grey
        // value: a reader has to shift the word right by 2.
        qToLittleEndian<quint16>(quint16(grey << 2 | (lowBits & 3)), pixel);
        break;
    }
}

void fillWithNoise(uchar *bytes, qsizetype count, QRandomGenerator &noise)
{
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = uchar(noise.generate());
}

// Qt 6.4 gives Format_YUV420P10 frames of its own allocation one byte per
// sample, so a correct frame comes from ffmpeg: a lossless 10-bit video of
// the size asked for (made once per size), decoded by QMediaPlayer.
QVideoFrame decodedTenBitFrame(QSize size)
{
    // Static, so the videos last for the whole run and a later call for the same size finds its
    // file instead of running ffmpeg again.
    static QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("black-%1x%2.mkv").arg(size.width()).arg(size.height()));
    const QString source = QStringLiteral("color=black:size=%1x%2").arg(size.width()).arg(size.height());
    // The checks run from cheap to costly: an existing file skips ffmpeg altogether, and a missing
    // or failing ffmpeg gives an invalid frame.
    if (!QFile::exists(file)
        && (!haveFfmpeg()
            || !runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                           QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
                           QStringLiteral("yuv420p10le"), QStringLiteral("-c:v"), QStringLiteral("ffv1"), file})))
        return {};
    const QVideoFrame frame = firstDecodedFrame(file);
    // A frame decoded to another format would not match the sample layout, so it is replaced by an
    // invalid one, which makeFrame() then fails to map.
    return frame.pixelFormat() == F::Format_YUV420P10 ? frame : QVideoFrame();
}

QVideoFrame jpegFrame(const QImage &picture, const QVideoFrameFormat &format)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 100);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // The plane is usually not filled by the JPEG data; zeroing it first gives the rest a defined
    // content. Data larger than the plane is not copied.
    std::memset(frame.bits(0), 0, size_t(frame.mappedBytes(0)));
    if (jpeg.size() <= frame.mappedBytes(0))
        std::memcpy(frame.bits(0), jpeg.constData(), size_t(jpeg.size()));
    frame.unmap();
    return frame;
}

} // namespace

QImage qrPicture(const QString &text, QSize size, QPoint topLeft, int moduleSize)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(4);
    // Width and height 0 ask for the smallest matrix, one cell per module, with the margin of four
    // modules included. With the default arguments the symbol proper therefore starts at x = 40 +
    // 4 * 4 = 56 and y = 30 + 4 * 4 = 46.
    const ZXing::BitMatrix modules = writer.encode(text.toStdWString(), 0, 0);
    QImage picture(size, QImage::Format_Grayscale8);
    picture.fill(255);
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            if (!modules.get(x, y))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                const int row = topLeft.y() + y * moduleSize + dy;
                // Rows and columns outside the picture are dropped, so the symbol may be cut off
                // at an edge or start at a negative position.
                if (row >= 0 && row < size.height()) {
                    uchar *line = picture.scanLine(row);
                    for (int dx = 0; dx < moduleSize; ++dx) {
                        const int column = topLeft.x() + x * moduleSize + dx;
                        if (column >= 0 && column < size.width())
                            line[column] = 0;
                    }
                }
            }
        }
    }
    return picture;
}

QList<QVideoFrameFormat::PixelFormat> memoryPixelFormats()
{
    QList<F::PixelFormat> formats;
    // Starts behind Format_Invalid and runs to the end of the enumeration, so formats added by a
    // newer Qt are included without a change here. The two sampler formats left out stand for
    // textures, not mappable memory.
    for (int value = F::Format_ARGB8888; value < F::NPixelFormats; ++value) {
        const auto format = F::PixelFormat(value);
        if (format != F::Format_SamplerExternalOES && format != F::Format_SamplerRect)
            formats << format;
    }
    return formats;
}

QVideoFrame makeFrame(const QImage &picture, QVideoFrameFormat::PixelFormat pixelFormat, bool bottomToTop)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The rows are flipped here and the surface format declares the reverse direction, so the two
    // cancel out and the frame still shows the picture upright.
    const QImage stored = bottomToTop ? grey.mirrored(false, true) : grey;
    QVideoFrameFormat format(grey.size(), pixelFormat);
    format.setScanLineDirection(bottomToTop ? F::BottomToTop : F::TopToBottom);
    // A compressed frame has no samples at fixed places, so it bypasses the noise and the
    // per-pixel writing below.
    if (pixelFormat == F::Format_Jpeg)
        return jpegFrame(stored, format);

    QVideoFrame frame;
    if (pixelFormat == F::Format_YUV420P10) {
        // The decoded frame is made from a size alone and does not take over the scan line
        // direction set in format.
        if (bottomToTop)
            return {};
        frame = decodedTenBitFrame(grey.size());
    } else {
        frame = QVideoFrame(format);
    }
    // Also catches the invalid frame that decodedTenBitFrame() returns on failure.
    if (!frame.map(QVideoFrame::ReadWrite))
        return {};
    // Seeded with the pixel format, so a format gets the same noise in every run and a failure can
    // be repeated.
    QRandomGenerator noise(pixelFormat);
    // The noise has to come before the samples, because it covers all mapped bytes, the luminance
    // included.
    for (int plane = 0; plane < frame.planeCount(); ++plane)
        fillWithNoise(frame.bits(plane), frame.mappedBytes(plane), noise);
    const SampleLayout layout = sampleLayout(pixelFormat);
    for (int y = 0; y < stored.height(); ++y) {
        const uchar *greyRow = stored.constScanLine(y);
        // The stride may be larger than width times step; the padding at the end of a row then
        // keeps its noise.
        uchar *row = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0);
        for (int x = 0; x < stored.width(); ++x)
            writeSample(row + x * layout.step, layout, greyRow[x], noise);
    }
    frame.unmap();
    return frame;
}

} // namespace ZebrikTest
