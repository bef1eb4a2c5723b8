// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "imagescanner_p.h"

#include "backdrop_p.h"
#include "checkedread_p.h"
#include "premultiplied_p.h"
#include "readpasses_p.h"
#include "scanresult_p.h"
#include "thoroughread_p.h"

#include <Zebrik/imagescanner.h>

#include <QtCore/QSysInfo>
#include <QtGui/QImage>

#include <algorithm>
#include <optional>

namespace Zebrik {

namespace {

// QImage keeps its 32-bit formats as native-endian 0xAARRGGBB words, so the
// bytes of one pixel lie blue, green, red, alpha on little-endian machines.
constexpr ZXing::ImageFormat native32BitLayout =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ZXingCompat::ImageFormat::BGRA : ZXingCompat::ImageFormat::ARGB;

ZXing::ImageView viewOf(const QImage &image, ZXing::ImageFormat layout, int offset = 0, int pixelStride = 0)
{
    return ZXing::ImageView(image.constBits() + offset, image.width(), image.height(), layout,
                            int(image.bytesPerLine()), pixelStride);
}

// What the reader looks at: a view of the picture's own pixels where the
// reader understands their layout, else of a copy kept here. No view for a
// picture that cannot be read.
struct ReaderPicture
{
    QImage copy;
    std::optional<ZXing::ImageView> view;
};

// An indexed picture whose colour table is shorter than its indices can
// reach, with the table completed as Qt's conversion to RGB32 shows it: an
// Indexed8 picture without a table as grey levels, missing Indexed8 entries
// as opaque black, missing mono entries as black then white. Qt's other
// conversions (to grey among them) read such indices past the table's end.
// No copy for any other picture.
std::optional<QImage> withCompleteColourTable(const QImage &image)
{
    const bool indexed8 = image.format() == QImage::Format_Indexed8;
    if (!indexed8 && image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB)
        return std::nullopt;
    QList<QRgb> colours = image.colorTable();
    const qsizetype needed = indexed8 ? 256 : 2;
    if (colours.size() >= needed)
        return std::nullopt;
    if (indexed8 && colours.isEmpty()) {
        for (int grey = 0; grey < 256; ++grey)
            colours.append(qRgb(grey, grey, grey));
    } else if (!indexed8) {
        if (colours.isEmpty())
            colours.append(qRgb(0, 0, 0));
        colours.append(qRgb(255, 255, 255));
    }
    colours.resize(needed, qRgb(0, 0, 0));
    QImage complete = image; // setColorTable() detaches: the caller's picture stays
    complete.setColorTable(colours);
    return complete;
}

ReaderPicture readerPicture(const QImage &image)
{
    if (exceedsReadLimit(image.width(), image.height()))
        return {{}, std::nullopt};
    if (const std::optional<QImage> complete = withCompleteColourTable(image)) {
        ReaderPicture picture = readerPicture(*complete);
        if (picture.view && picture.copy.isNull())
            picture.copy = *complete; // a view in place must outlive this call
        return picture;
    }
    if (hasTranslucentPixels(image)) {
        // The reader would drop alpha: a transparent background would read
        // as the colour beneath it, black for most pictures.
        QImage opaque = shownOverWhite(image);
        if (!opaque.isNull()) {
            const ZXing::ImageView view = viewOf(opaque, native32BitLayout);
            return {std::move(opaque), view};
        }
    }
    switch (image.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_Alpha8: // no colour, nothing to read
    case QImage::NImageFormats:
        return {{}, std::nullopt};
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return {{}, viewOf(image, native32BitLayout)};
    case QImage::Format_RGB888:
        return {{}, viewOf(image, ZXingCompat::ImageFormat::RGB)};
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return {{}, viewOf(image, ZXingCompat::ImageFormat::RGBA)};
    case QImage::Format_Grayscale8:
        return {{}, viewOf(image, ZXingCompat::ImageFormat::Lum)};
    case QImage::Format_Grayscale16: {
        // The more significant byte of each native-endian 16-bit sample.
        const int highByte = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 0;
        return {{}, viewOf(image, ZXingCompat::ImageFormat::Lum, highByte, 2)};
    }
    case QImage::Format_BGR888:
        return {{}, viewOf(image, ZXingCompat::ImageFormat::BGR)};
    case QImage::Format_ARGB8565_Premultiplied:
    case QImage::Format_ARGB6666_Premultiplied:
    case QImage::Format_ARGB8555_Premultiplied:
    case QImage::Format_ARGB4444_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4_Premultiplied: {
        // Never through Qt's conversion, which misreads (and may crash on)
        // colour above alpha; the formats read in place above show over
        // black too, as the reader ignores their alpha.
        QImage opaque = shownOverBlack(image);
        if (opaque.isNull())
            return {{}, std::nullopt};
        const ZXing::ImageView view = viewOf(opaque, ZXingCompat::ImageFormat::RGB);
        return {std::move(opaque), view};
    }
    default: {
        QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        if (grey.isNull())
            return {{}, std::nullopt};
        const ZXing::ImageView view = viewOf(grey, ZXingCompat::ImageFormat::Lum);
        return {std::move(grey), view};
    }
    }
}

// Whether two reader results are one symbol seen twice: same symbology and
// content, overlapping places.
bool sameSymbol(const ZXing::Result &a, const ZXing::Result &b)
{
    if (a.format() != b.format() || a.bytes() != b.bytes())
        return false;
    const auto box = [](const ZXing::Position &position) {
        QRect rect;
        for (const auto &corner : position)
            rect |= QRect(corner.x, corner.y, 1, 1);
        return rect;
    };
    return box(a.position()).intersects(box(b.position()));
}

// Top to bottom, left to right: symbols whose tops lie above the middle of
// the first symbol of a line share that line and are read left to right.
void sortInReadingOrder(QList<ScanResult> &results)
{
    std::stable_sort(results.begin(), results.end(), [](const ScanResult &a, const ScanResult &b) {
        return a.boundingRect().top() < b.boundingRect().top();
    });
    auto lineStart = results.begin();
    while (lineStart != results.end()) {
        const int middle = lineStart->boundingRect().center().y();
        const auto lineEnd = std::find_if(lineStart, results.end(), [middle](const ScanResult &result) {
            return result.boundingRect().top() > middle;
        });
        std::stable_sort(lineStart, lineEnd, [](const ScanResult &a, const ScanResult &b) {
            return a.boundingRect().left() < b.boundingRect().left();
        });
        lineStart = lineEnd;
    }
}

} // namespace

ZXing::Result readBarcode(const QImage &image, Format::BarcodeFormats formats)
{
    const ReaderPicture picture = readerPicture(image);
    return picture.view ? CheckedRead::readOne(*picture.view, ReadPasses::options(formats)) : ZXing::Result();
}

namespace {

// The picture the reader saw, light and dark swapped: a light-on-dark
// symbol (a dark-mode screen, laser-etched metal) read as printed ones are.
// From the reader's copy where it made one (composited, or out of a format
// Qt converts unsafely), else from the opaque picture itself.
std::optional<QImage> invertedPicture(const QImage &image, const ReaderPicture &picture)
{
    if (!picture.view)
        return std::nullopt;
    QImage inverted = invertedLuminance(picture.copy.isNull() ? image : picture.copy);
    if (inverted.isNull())
        return std::nullopt;
    return inverted;
}

} // namespace

ZXing::Result readBarcode(const QImage &image, Format::BarcodeFormats formats, Inversion inversion)
{
    const ReaderPicture picture = readerPicture(image);
    if (!picture.view)
        return {};
    const ZXing::ReaderOptions options = ReadPasses::options(formats);
    ZXing::Result result = CheckedRead::readOne(*picture.view, options);
    if (result.isValid() || inversion == Inversion::Skip)
        return result;
    const std::optional<QImage> inverted = invertedPicture(image, picture);
    return inverted ? CheckedRead::readOne(viewOf(*inverted, ZXingCompat::ImageFormat::Lum), options) : result;
}

namespace {

ZXing::Results uniqueResults(ZXing::Results &&results)
{
    ZXing::Results unique;
    for (ZXing::Result &result : results) {
        if (result.isValid() && std::none_of(unique.begin(), unique.end(), [&](const ZXing::Result &kept) {
                return sameSymbol(kept, result);
            }))
            unique.push_back(std::move(result));
    }
    return unique;
}

} // namespace

ZXing::Results readBarcodes(const QImage &image, Format::BarcodeFormats formats, Inversion inversion)
{
    const ReaderPicture picture = readerPicture(image);
    if (!picture.view)
        return {};
    const ZXing::ReaderOptions options = ReadPasses::options(formats);
    ZXing::Results results = uniqueResults(CheckedRead::readAll(*picture.view, options));
    if (!results.empty() || inversion == Inversion::Skip)
        return results;
    const std::optional<QImage> inverted = invertedPicture(image, picture);
    return inverted ? uniqueResults(CheckedRead::readAll(viewOf(*inverted, ZXingCompat::ImageFormat::Lum), options))
                    : results;
}

ZXing::Result readBarcodeWith(const QImage &image, const ZXing::ReaderOptions &options)
{
    const ReaderPicture picture = readerPicture(image);
    return picture.view ? CheckedRead::readOne(*picture.view, options) : ZXing::Result();
}

ZXing::Results readBarcodesWith(const QImage &image, const ZXing::ReaderOptions &options)
{
    const ReaderPicture picture = readerPicture(image);
    return picture.view ? uniqueResults(CheckedRead::readAll(*picture.view, options)) : ZXing::Results();
}

QImage readerLuminance(const QImage &image)
{
    const ReaderPicture picture = readerPicture(image);
    if (!picture.view)
        return {};
    if (picture.copy.isNull() && image.format() == QImage::Format_Grayscale16) {
        // The byte the reader takes, not Qt's rounding of all sixteen bits.
        QImage grey(image.size(), QImage::Format_Grayscale8);
        if (grey.isNull())
            return {};
        for (int y = 0; y < image.height(); ++y) {
            const auto *in = reinterpret_cast<const quint16 *>(image.constScanLine(y));
            uchar *out = grey.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                out[x] = uchar(in[x] >> 8);
        }
        return grey;
    }
    return (picture.copy.isNull() ? image : picture.copy).convertToFormat(QImage::Format_Grayscale8);
}

ScanResult ImageScanner::scan(const QImage &image, Format::BarcodeFormats formats)
{
    return scanThoroughly(image, formats);
}

QList<ScanResult> ImageScanner::scanAll(const QImage &image, Format::BarcodeFormats formats)
{
    QList<ScanResult> results = scanAllThoroughly(image, formats);
    sortInReadingOrder(results);
    return results;
}

} // namespace Zebrik
