// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "thoroughread_p.h"

#include "backdrop_p.h"
#include "greycopies_p.h"
#include "imagescanner_p.h"
#include "readpasses_p.h"
#include "scanresult_p.h"

#include <QtGui/QImage>
#include <QtGui/QTransform>

namespace Zebrik {

namespace {

// What one strategy reads: a grey picture, the reader's options for it, and
// the map from its pixels back to the caller's picture.
struct StrategyRead
{
    QImage picture; // null: the strategy does not apply
    ZXing::ReaderOptions options;
    QTransform toPicture;
};

// Builds the copy only for the strategy asked for, so a caller that stops early never pays for the
// later ones. A null picture tells the caller to skip the strategy.
StrategyRead strategyRead(ReadStrategy strategy, const QImage &grey, const ZXing::ReaderOptions &options)
{
    switch (strategy) {
    case ReadStrategy::FixedThreshold: {
        // Changed on a copy, since the callers' loops pass the same options to the strategies that
        // follow.
        ZXing::ReaderOptions fixed = options;
        fixed.setBinarizer(ZXing::Binarizer::FixedThreshold);
        return {grey, fixed, {}};
    }
    case ReadStrategy::Inverted:
        return {invertedLuminance(grey), options, {}};
    case ReadStrategy::Smoothed:
        return {GreyCopies::smoothed(grey), options, {}};
    case ReadStrategy::Doubled:
        // Widened before multiplying, so a large picture cannot overflow int. 256 × 256 gives
        // 65536 and is still doubled; 257 × 256 gives 65792 and is not.
        if (qint64(grey.width()) * grey.height() > maximumDoubledPixels)
            return {};
        // Halves coordinates on the way back: a corner found at (100, 60) in the doubled copy is
        // (50, 30) in the caller's picture.
        return {GreyCopies::doubled(grey), options, QTransform::fromScale(0.5, 0.5)};
    }
    return {};
}

ScanResult scanned(const ZXing::Result &result, const StrategyRead &read)
{
    // The size is that of the copy read, not of the caller's picture, because the result's
    // coordinates are still in the copy's pixels.
    return ScanResultPrivate::fromZXingResult(result, read.toPicture, read.picture.size());
}

} // namespace

ScanResult scanWithStrategy(const QImage &image, Format::BarcodeFormats formats, ReadStrategy strategy)
{
    const QImage grey = readerLuminance(image);
    if (grey.isNull())
        return {};
    const StrategyRead read = strategyRead(strategy, grey, ReadPasses::options(formats));
    return read.picture.isNull() ? ScanResult() : scanned(readBarcodeWith(read.picture, read.options), read);
}

FurtherRead readFurther(const QImage &grey, const ZXing::ReaderOptions &options)
{
    // scanThoroughly() passes its luminance on unchecked and relies on this test.
    if (grey.isNull())
        return {};
    for (const ReadStrategy strategy : readStrategies) {
        const StrategyRead read = strategyRead(strategy, grey, options);
        if (read.picture.isNull())
            continue;
        if (const ZXing::Result result = readBarcodeWith(read.picture, read.options); result.isValid())
            return {result, read.toPicture, read.picture.size()};
    }
    return {};
}

ScanResult scanThoroughly(const QImage &image, Format::BarcodeFormats formats)
{
    const ZXing::ReaderOptions options = ReadPasses::options(formats);
    if (const ZXing::Result result = readBarcodeWith(image, options); result.isValid())
        return ScanResultPrivate::fromZXingResult(result, QTransform(), image.size());
    const FurtherRead further = readFurther(readerLuminance(image), options);
    // Needs no validity check: when every strategy failed, the invalid result converts to the
    // empty ScanResult.
    return ScanResultPrivate::fromZXingResult(further.result, further.toPicture, further.readSize);
}

QList<ScanResult> scanAllThoroughly(const QImage &image, Format::BarcodeFormats formats)
{
    const ZXing::ReaderOptions options = ReadPasses::options(formats);
    QList<ScanResult> results;
    for (const ZXing::Result &result : readBarcodesWith(image, options))
        results.append(ScanResultPrivate::fromZXingResult(result, QTransform(), image.size()));
    if (!results.isEmpty())
        return results;
    const QImage grey = readerLuminance(image);
    if (grey.isNull())
        return results;
    // Loops here instead of calling readFurther(), which gives back one symbol at most.
    for (const ReadStrategy strategy : readStrategies) {
        const StrategyRead read = strategyRead(strategy, grey, options);
        if (read.picture.isNull())
            continue;
        for (const ZXing::Result &result : readBarcodesWith(read.picture, read.options))
            results.append(scanned(result, read));
        // Tested after the inner loop, so all symbols of one strategy are kept, but those of two
        // strategies never mix, which could list a symbol twice.
        if (!results.isEmpty())
            return results;
    }
    return results;
}

} // namespace Zebrik
