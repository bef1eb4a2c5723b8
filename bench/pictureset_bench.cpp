// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The still scanner against zxing-cpp's own read on the picture set of
// bench/compare (every symbology, plain and distorted): each iteration reads
// every picture once, and the "per_picture" counter gives the average. The
// set is taken from $ZEBRIK_PICTURE_SET, else from the build folder's
// pictures/ (bench/compare/generate_pictures.py makes it).
//
// Debian's zxing-cpp 1.4 aborts the process on a few pictures (assertions on
// in its DataBar and Micro QR Code detectors). Each picture is first read by
// the reference in a child process; the pictures that kill it are left out
// of every case, so all cases read the same pictures.
#include <Zebrik/imagescanner.h>

#include <zxingcompat.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QSysInfo>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

using namespace Zebrik;

namespace {

struct Picture
{
    QImage image;          // as QImageReader gives it, as `zebrik scan` reads it
    QImage referenceImage; // as ZXingReader's loader gives it: 8-bit grey or colour
    QStringList expected;  // contents as the manifest gives them
};

// One 8-bit channel for a grey file, as stb_image loads it for ZXingReader,
// else 32-bit colour.
QImage asReferenceLoads(const QImage &image)
{
    const bool grey = image.isGrayscale();
    return image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

ZXing::ImageView readerView(const QImage &image)
{
    ZXing::ImageFormat layout = ZXingCompat::ImageFormat::Lum;
    if (image.format() != QImage::Format_Grayscale8) {
        layout = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ZXingCompat::ImageFormat::BGRA
                                                               : ZXingCompat::ImageFormat::ARGB;
    }
    return {image.constBits(), image.width(), image.height(), layout, int(image.bytesPerLine())};
}

ZXing::ReaderOptions referenceOptions()
{
    ZXing::ReaderOptions options; // ZXingReader's defaults: try harder, rotated, downscaled
    options.setFormats(ZXingCompat::AnyFormat);
    return options;
}

// Whether the reference reads @p view without aborting, in a child process.
bool referenceSurvives(const ZXing::ImageView &view)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        (void)ZXing::ReadBarcodes(view, referenceOptions());
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString pictureSetFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("ZEBRIK_PICTURE_SET");
    return fromEnvironment.isEmpty() ? QStringLiteral(ZEBRIK_BENCH_PICTURE_SET) : fromEnvironment;
}

// The manifest's pictures that load and that the reference survives; read
// once, shared by every case.
const QList<Picture> &pictureSet()
{
    static const QList<Picture> pictures = [] {
        QList<Picture> loaded;
        const QDir folder(pictureSetFolder());
        QFile manifest(folder.filePath(QStringLiteral("manifest.tsv")));
        if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
            return loaded;
        QTextStream in(&manifest);
        in.readLine(); // header: file, symbology, distortion, strength, expected
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char('\t'));
            if (fields.size() < 5)
                continue;
            const QImage image = QImageReader(folder.filePath(fields[0])).read();
            if (image.isNull())
                continue;
            Picture picture{image, asReferenceLoads(image), fields[4].split('|')};
            if (referenceSurvives(readerView(picture.referenceImage)))
                loaded.append(picture);
        }
        return loaded;
    }();
    return pictures;
}

// GS1 element strings compare without their parentheses.
QString withoutParentheses(QString text)
{
    return text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
}

bool readsExpected(const QString &text, const QStringList &expected)
{
    const QString bare = withoutParentheses(text);
    return std::any_of(expected.begin(), expected.end(),
                       [&](const QString &wanted) { return withoutParentheses(wanted) == bare; });
}

// Runs @p read over the picture set in each iteration; counts the pictures
// whose expected content it gives.
template<typename Read>
void readPictureSet(benchmark::State &state, Read read)
{
    const QList<Picture> &pictures = pictureSet();
    if (pictures.isEmpty()) {
        state.SkipWithError("no picture set: run bench/compare/generate_pictures.py or set ZEBRIK_PICTURE_SET");
        return;
    }
    int correct = 0;
    for (const Picture &picture : pictures) {
        const QStringList found = read(picture);
        correct += std::any_of(found.begin(), found.end(),
                               [&](const QString &text) { return readsExpected(text, picture.expected); });
    }
    for (auto _ : state) {
        for (const Picture &picture : pictures)
            benchmark::DoNotOptimize(read(picture));
    }
    state.counters["pictures"] = double(pictures.size());
    state.counters["read"] = correct;
    // Seconds of processor time a picture, shown with an SI prefix (m: ms).
    state.counters["per_picture"] = benchmark::Counter(
        double(pictures.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

QStringList texts(const ZXing::Results &results)
{
    QStringList found;
    for (const ZXing::Result &result : results)
        found.append(QString::fromStdString(result.text()));
    return found;
}

void BM_ZXingReadBarcodes(benchmark::State &state)
{
    readPictureSet(state, [](const Picture &picture) {
        return texts(ZXing::ReadBarcodes(readerView(picture.referenceImage), referenceOptions()));
    });
}

void BM_ZXingReadBarcode(benchmark::State &state)
{
    readPictureSet(state, [](const Picture &picture) {
        return texts({ZXing::ReadBarcode(readerView(picture.referenceImage), referenceOptions())});
    });
}

void BM_ImageScannerScan(benchmark::State &state)
{
    readPictureSet(state, [](const Picture &picture) {
        const ScanResult result = ImageScanner::scan(picture.image);
        return result.hasText() ? QStringList{result.text()} : QStringList{};
    });
}

} // namespace

BENCHMARK(BM_ZXingReadBarcodes)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_ZXingReadBarcode)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_ImageScannerScan)->Unit(benchmark::kMillisecond)->MinTime(5);
