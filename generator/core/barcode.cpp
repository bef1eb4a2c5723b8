// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "abstractbarcode_p.h"
#include "humanreadable_p.h"
#include "imagescaling_p.h"
#include "quietzone_p.h"
#include "svgwriter_p.h"

#include <cmath>
#include <limits>

#include <limits>

namespace Zebrik {

// Turns a payload, colours and a quiet zone choice into raster images or an SVG document, leaving
// the encoding itself to the owned encoder object. Setters store a choice and drop the cache it
// affects; nothing is encoded until a size query, an output call or an error query runs
// ensureImage(). That fills cachedImage with the bare symbol and framedImage with the symbol and
// its quiet zone, and output is then enlarged from framedImage. Failures are kept in two places,
// symbolError for the payload and imageError for the last output request, and error() merges them.
Barcode::Barcode(std::unique_ptr<AbstractBarcodePrivate> &&d) noexcept
    : d(std::move(d))
{
}

Barcode::Barcode(Barcode &&other) noexcept = default;

Barcode &Barcode::operator=(Barcode &&other) noexcept
{
    if (this != &other)
        d = std::move(other.d); // destroys the encoder held before
    return *this;
}

// Defined here because the public header only forward-declares the encoder class, and the
// unique_ptr needs the complete type to delete it.
Barcode::~Barcode() = default;

void Barcode::setData(const QString &data)
{
    // The encoder pointer is null after a move, so the call is dropped instead of dereferencing
    // it.
    if (!d)
        return;
    // The type held by the QVariant is the record of whether the payload is text or bytes; data()
    // and byteArrayData() test it.
    d->payload = QVariant(data);
    d->cachedImage = QImage();
    d->imageError = BarcodeError::NoError;
}

void Barcode::setData(const QByteArray &data)
{
    if (!d)
        return;
    d->payload = QVariant(data);
    d->cachedImage = QImage();
    d->imageError = BarcodeError::NoError;
}

QString Barcode::data() const
{
    // QVariant would convert a byte array to a string on request, so the stored type is tested
    // first and a byte payload gives a null string.
    if (d->payload.metaType().id() == QMetaType::QString)
        return d->payload.toString();
    return QString();
}

QByteArray Barcode::byteArrayData() const
{
    if (d->payload.metaType().id() == QMetaType::QByteArray)
        return d->payload.toByteArray();
    return QByteArray();
}

QColor Barcode::foregroundColor() const
{
    return d->foreground;
}

QColor Barcode::backgroundColor() const
{
    return d->background;
}

void Barcode::setForegroundColor(const QColor &color)
{
    // QColor's comparison takes the colour model into account, so the same red given as HSV
    // instead of RGB counts as a change and costs a rebuild.
    if (d->foreground != color) {
        d->foreground = color;
        // The colours are part of the cached pixels, so a new one needs the symbol rendered again,
        // not just enlarged again.
        d->cachedImage = QImage();
        d->imageError = BarcodeError::NoError;
    }
}

void Barcode::setBackgroundColor(const QColor &color)
{
    if (d->background != color) {
        d->background = color;
        d->cachedImage = QImage();
        d->imageError = BarcodeError::NoError;
    }
}

BarcodeType Barcode::format() const
{
    return d->type;
}

Dimensionality Barcode::dimensions() const
{
    return d->dimensionality;
}

namespace {

// The human-readable text of a symbol with text shown, or an empty layout.
TextLayout textLayoutOf(const AbstractBarcodePrivate &d)
{
    // ensureImage() must have run before, because the layout is computed from the width of
    // framedImage. The null test keeps a refused payload from being laid out against a width of 0.
    if (!d.humanReadableText || d.dimensionality != Dimensionality::Linear || d.framedImage.isNull())
        return TextLayout();
    return layoutText(d.type, d.payload, d.wantedQuietZone(), d.framedImage.width());
}

} // namespace

QSizeF Barcode::minimumSize() const
{
    // A const method can fill the cache because constness stops at the pointer d and does not
    // reach the object behind it.
    d->ensureImage();
    const QSizeF symbol(d->framedImage.size());
    return symbol + QSizeF(0, textBandPixels(textLayoutOf(*d), 1));
}

QSizeF Barcode::preferredSize(qreal devicePixelRatio) const
{
    d->ensureImage();
    const QSizeF preferred = d->preferredSizeFor(devicePixelRatio);
    const TextLayout layout = textLayoutOf(*d);
    if (layout.isEmpty())
        return preferred;
    // The text band grows with the module width, so the horizontal factor is recovered from the
    // preferred width: 200 pixels for a symbol of 100 modules means 2 pixels per module.
    const int fx = scaleFactor(preferred.width(), d->framedImage.width());
    return preferred + QSizeF(0, textBandPixels(layout, fx));
}

namespace {

QString sizeText(qreal width, qreal height)
{
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

} // namespace

QImage Barcode::toImage(const QSizeF &size)
{
    return toImage(size, ImagePlacement::Fitted);
}

namespace {

// The whole pixels of a requested extent for a centred image: NaN is the
// symbol's own extent; past the int range the image cannot be made anyway.
int requestedPixels(qreal extent, int symbolExtent)
{
    // NaN has to be handled first: it compares false with the limit below and would reach the int
    // conversion, which is undefined for it.
    if (std::isnan(extent))
        return symbolExtent;
    // Converting a double beyond the int range is undefined, so large and infinite extents are
    // pinned to the largest int. The image is then refused for its size.
    if (extent >= qreal(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(extent); // fractions dropped; not negative after isSizeTooSmall()
}

// The bar height of linear symbols, in modules, unless one is given.
constexpr int DefaultBarModules = 50;

// Records why an image of @p width x @p height pixels was not made.
QImage refuseImage(AbstractBarcodePrivate &d, qint64 width, qint64 height)
{
    d.imageError = BarcodeError::ImageTooLarge;
    // The order matters: once both extents are known to fit an int, their product stays below 2^62
    // and cannot overflow qint64. What passes all three tests was within the limits, so the
    // failure is reported as one of allocation.
    const bool tooLarge = width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()
        || width * height > MaxImagePixels;
    d.imageErrorString = tooLarge
        ? QStringLiteral("an image of %1 pixels would exceed the largest image made, %2 pixels")
              .arg(sizeText(width, height))
              .arg(MaxImagePixels)
        : QStringLiteral("an image of %1 pixels could not be allocated").arg(sizeText(width, height));
    return QImage();
}

QImage refuseSize(AbstractBarcodePrivate &d, const QString &reason)
{
    // The null image lets a caller record the reason and return in one statement; toSvg() uses the
    // recording alone and ignores the image.
    d.imageError = BarcodeError::SizeTooSmall;
    d.imageErrorString = reason;
    return QImage();
}

} // namespace

QImage Barcode::toImage(const QSizeF &size, ImagePlacement placement)
{
    // An earlier output failure must not outlive this request. symbolError is left alone, since it
    // belongs to the payload and stays true until that changes.
    d->imageError = BarcodeError::NoError;
    d->imageErrorString.clear();
    d->ensureImage();
    // A reference to the member, not a copy, so nothing below may reset framedImage.
    // quietZoneMargins() calls ensureImage() again, but with the caches filled that builds
    // nothing.
    const QImage &symbol = d->framedImage;
    if (symbol.isNull())
        return QImage(); // the reason is in symbolError
    if (d->isSizeTooSmall(size)) {
        return refuseSize(*d,
                          QStringLiteral("the size %1 is smaller than the symbol's minimum size, %2 pixels")
                              .arg(sizeText(size.width(), size.height()), sizeText(symbol.width(), symbol.height())));
    }
    const TextLayout layout = textLayoutOf(*d);
    if (!layout.isEmpty()) {
        // The width sets the module width and so the text band; the bars
        // take the rest of the height.
        const int fx = scaleFactor(size.width(), symbol.width());
        const int band = textBandPixels(layout, fx);
        // With a band of 20 pixels, a requested height of 70 leaves 50 for the bars. A NaN height
        // stands for bars at the symbol's own height, with the band added below them.
        const qreal barHeight = std::isnan(size.height()) ? symbol.height() : size.height() - band;
        // The earlier size test ignored the text, so a height that fits the bare symbol can still
        // fail here. The band widens with the requested width, which is why the message gives the
        // minimum at that width.
        if (barHeight < symbol.height()) {
            return refuseSize(*d,
                              QStringLiteral("the size %1 is smaller than the symbol's minimum size with its "
                                             "text at that width, %2 pixels")
                                  .arg(sizeText(size.width(), size.height()),
                                       sizeText(symbol.width(), qreal(symbol.height()) + band)));
        }
        const int fy = scaleFactor(barHeight, symbol.height());
        const uint light = lightPixel(symbol, quietZoneMargins(), d->background);
        QImage image = addTextBand(replicatePixels(symbol, fx, fy), layout, fx, d->foreground, light);
        if (image.isNull())
            return refuseImage(*d, qint64(symbol.width()) * fx, qint64(symbol.height()) * fy + band);
        if (placement != ImagePlacement::Centred)
            return image;
        // The extents are taken from the finished image, text band included, so a NaN extent here
        // means the enlarged size and not one pixel per module.
        const QSize exact(requestedPixels(size.width(), image.width()), requestedPixels(size.height(), image.height()));
        // Bars and text are already at their final scale, so factors of 1 add padding without
        // enlarging them again.
        image = replicatePixelsCentred(image, 1, 1, exact, light);
        if (image.isNull())
            return refuseImage(*d, exact.width(), exact.height());
        return image;
    }

    int fx = scaleFactor(size.width(), symbol.width());
    int fy = scaleFactor(size.height(), symbol.height());
    // A symbol of 29 x 29 modules in 100 x 60 pixels could be enlarged 3 times across but 2 times
    // down; taking 2 for both keeps it inside the request and undistorted.
    if (d->dimensionality == Dimensionality::Matrix)
        fx = fy = qMin(fx, fy); // square modules
    if (placement != ImagePlacement::Centred) {
        QImage image = replicatePixels(symbol, fx, fy);
        if (image.isNull())
            return refuseImage(*d, qint64(symbol.width()) * fx, qint64(symbol.height()) * fy);
        return image;
    }
    const QSize exact(requestedPixels(size.width(), symbol.width()), requestedPixels(size.height(), symbol.height()));
    QImage image = replicatePixelsCentred(symbol, fx, fy, exact, lightPixel(symbol, quietZoneMargins(), d->background));
    if (image.isNull())
        return refuseImage(*d, exact.width(), exact.height());
    return image;
}

QImage Barcode::toImage(int pixelsPerModule, int barHeight)
{
    d->imageError = BarcodeError::NoError;
    d->imageErrorString.clear();
    d->ensureImage();
    const QImage &symbol = d->framedImage;
    if (symbol.isNull())
        return QImage(); // the reason is in symbolError
    if (pixelsPerModule < 1) {
        return refuseSize(*d,
                          QStringLiteral("%1 pixels per module is below the minimum, 1 pixel").arg(pixelsPerModule));
    }
    int fy = pixelsPerModule;
    if (d->dimensionality == Dimensionality::Linear) {
        // Linear images are one module high per pixel row; the height is the
        // bar height, 50 modules unless given.
        const qint64 height = barHeight > 0 ? barHeight : qint64(DefaultBarModules) * pixelsPerModule;
        // The height becomes a whole repeat count per symbol row, rounded down. The lower bound
        // keeps a bar height below the symbol's row count from giving 0 repeats, the upper one
        // keeps the conversion to int in range.
        fy = int(qMin<qint64>(std::numeric_limits<int>::max(), qMax<qint64>(1, height / symbol.height())));
    }
    QImage image = replicatePixels(symbol, pixelsPerModule, fy);
    const TextLayout layout = d->dimensionality == Dimensionality::Linear ? textLayoutOf(*d) : TextLayout();
    // A failed enlargement skips the text and goes straight to the refusal below. The band comes
    // on top of the bar height here, unlike in the overload taking a size, where it is part of the
    // requested height.
    if (!layout.isEmpty() && !image.isNull()) {
        image = addTextBand(image, layout, pixelsPerModule, d->foreground,
                            lightPixel(symbol, quietZoneMargins(), d->background));
    }
    if (image.isNull())
        return refuseImage(*d, qint64(symbol.width()) * pixelsPerModule, qint64(symbol.height()) * fy);
    return image;
}

QByteArray Barcode::toSvg(qreal moduleWidth, int barHeight)
{
    d->imageError = BarcodeError::NoError;
    d->imageErrorString.clear();
    d->ensureImage();
    if (d->framedImage.isNull())
        return QByteArray(); // the reason is in symbolError
    // Written as a negated comparison so that NaN is caught together with zero and negative
    // widths; infinity passes that test and needs its own.
    if (!(moduleWidth > 0) || std::isinf(moduleWidth)) {
        refuseSize(
            *d, QStringLiteral("the module width must be a positive number of millimetres, not %1").arg(moduleWidth));
        return QByteArray();
    }
    SvgSymbol symbol;
    symbol.image = d->framedImage;
    symbol.lightPixel = lightPixel(d->framedImage, quietZoneMargins(), d->background);
    if (d->dimensionality == Dimensionality::Linear)
        symbol.rowModules = qMax(1, (barHeight > 0 ? barHeight : DefaultBarModules) / d->framedImage.height());
    const TextLayout layout = textLayoutOf(*d);
    if (!layout.isEmpty()) {
        // The lower edge of the bars in modules. The layout measures guard bars and baselines from
        // there, so this offset is added to both.
        const qreal bars = qreal(symbol.rowModules) * d->framedImage.height();
        symbol.textHeight = layout.band;
        for (const QRectF &guard : layout.guardBars)
            symbol.extraBars.append(guard.translated(0, bars));
        for (const TextLayout::Item &item : layout.items) {
            // DejaVu Sans averages about 0.65 em per character; a long
            // payload is made smaller to stay within the bars.
            const qreal estimated = 0.65 * layout.fontSize * item.text.size();
            // At font size 8, 40 characters are estimated at 0.65 x 8 x 40 = 208 modules; with 104
            // available the size is halved to 4. A maximum width of 0 or less leaves the font size
            // as it is.
            const qreal size = estimated > layout.maxWidth && layout.maxWidth > 0
                ? layout.fontSize * layout.maxWidth / estimated
                : layout.fontSize;
            symbol.texts.append({item.text, item.centre, bars + layout.baseline, size});
        }
    }
    // A module width near the largest double would make the size in
    // millimetres infinite, which no SVG length can say.
    const qreal extent =
        qMax(qreal(symbol.image.width()), qreal(symbol.image.height()) * symbol.rowModules + symbol.textHeight);
    // Testing the larger of the two sides is enough, as both are multiplied by the same module
    // width. A width of 1e308 is finite and passes the first check, but times 100 modules it is
    // infinite.
    if (!std::isfinite(extent * moduleWidth)) {
        d->imageError = BarcodeError::ImageTooLarge;
        d->imageErrorString =
            QStringLiteral("a module width of %1 mm makes the document's size in millimetres overflow")
                .arg(moduleWidth);
        return QByteArray();
    }
    return symbolToSvg(symbol, moduleWidth, d->foreground, d->background);
}

void Barcode::setHumanReadableTextVisible(bool visible)
{
    if (!d || d->humanReadableText == visible)
        return;
    // Text is added during output and is not part of cachedImage, so the payload need not be
    // encoded again.
    d->humanReadableText = visible;
    d->framedImage = QImage(); // EAN-13's quiet zone may change
}

bool Barcode::isHumanReadableTextVisible() const
{
    return d->humanReadableText;
}

void Barcode::setQuietZone(QuietZone zone, int modules)
{
    if (!d)
        return;
    // Clamping comes before the comparison so that it is made against the stored value: asking for
    // 5000 modules twice stores 1000 once, and the second call changes nothing.
    const int clamped = qBound(0, modules, MaximumQuietZoneModules);
    if (zone == d->quietZone && clamped == d->quietZoneModules)
        return;
    d->quietZone = zone;
    d->quietZoneModules = clamped;
    // The bare symbol does not depend on this choice, so the frame alone is rebuilt from
    // cachedImage on the next use.
    d->framedImage = QImage();
    d->imageError = BarcodeError::NoError;
}

QuietZone Barcode::quietZone() const
{
    return d->quietZone;
}

int Barcode::quietZoneModules() const
{
    return d->quietZoneModules;
}

QMargins Barcode::quietZoneMargins() const
{
    // Encoding first tells whether there is a symbol at all; a refused or empty payload gives null
    // margins even when a quiet zone was chosen.
    d->ensureImage();
    if (d->cachedImage.isNull())
        return QMargins();
    return d->wantedQuietZone();
}

QMargins Barcode::standardQuietZone(BarcodeType type)
{
    return standardQuietZoneOf(type);
}

QString Barcode::symbologyName(BarcodeType type)
{
    // There is no default case, so a compiler can warn when a new enumerator lacks a name. Values
    // outside the enumeration fall through to the empty string below.
    switch (type) {
    case BarcodeType::QRCode:
        return QStringLiteral("QR Code");
    case BarcodeType::DataMatrix:
        return QStringLiteral("Data Matrix");
    case BarcodeType::Aztec:
        return QStringLiteral("Aztec Code");
    case BarcodeType::Code39:
        return QStringLiteral("Code 39");
    case BarcodeType::Code93:
        return QStringLiteral("Code 93");
    case BarcodeType::Code128:
        return QStringLiteral("Code 128");
    case BarcodeType::PDF417:
        return QStringLiteral("PDF417");
    case BarcodeType::EAN13:
        return QStringLiteral("EAN-13");
    case BarcodeType::ITF:
        return QStringLiteral("ITF");
    case BarcodeType::Codabar:
        return QStringLiteral("Codabar");
    }
    return QString();
}

BarcodeError Barcode::error() const
{
    if (!d)
        return BarcodeError::NoError;
    d->ensureImage();
    // The symbol's error comes first because without a symbol no image can be made, whatever the
    // last request recorded.
    return d->symbolError != BarcodeError::NoError ? d->symbolError : d->imageError;
}

QString Barcode::errorString() const
{
    if (!d)
        return QString();
    d->ensureImage();
    // Tests symbolError as error() does, so that the text and the code come from the same source.
    return d->symbolError != BarcodeError::NoError ? d->symbolErrorString : d->imageErrorString;
}

} // namespace Zebrik
