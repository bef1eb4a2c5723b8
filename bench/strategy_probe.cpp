// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Reads each picture named on the command line with the still scanner's
// plain read and with each further read strategy alone, and prints one
// tab-separated row a picture and strategy: file, strategy, milliseconds of
// CPU time, and what it read (text, or hex: and the bytes; empty for
// nothing). bench/compare/strategies.py turns the rows into the table of
// what each strategy adds and costs.

#include <Zebrik/scanresult.h>
#include <still/imagescanner_p.h>
#include <still/readpasses_p.h>
#include <still/scanresult_p.h>
#include <still/thoroughread_p.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <ctime>

using namespace Zebrik;

namespace {

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

const char *strategyName(ReadStrategy strategy)
{
    switch (strategy) {
    case ReadStrategy::FixedThreshold:
        return "fixedthreshold";
    case ReadStrategy::Inverted:
        return "inverted";
    case ReadStrategy::Smoothed:
        return "smoothed";
    case ReadStrategy::Doubled:
        return "doubled";
    }
    return "?";
}

QString contentOf(const ScanResult &result)
{
    if (!result.hasContent())
        return {};
    return result.hasText() ? result.text() : "hex:" + QString::fromLatin1(result.binaryData().toHex());
}

template<typename Read>
void printRow(QTextStream &out, const QString &file, const char *name, Read read)
{
    const double started = cpuMilliseconds();
    const ScanResult result = read();
    const double milliseconds = cpuMilliseconds() - started;
    QString content = contentOf(result);
    content.replace('\t', ' ').replace('\n', ' ');
    out << file << '\t' << name << '\t' << QString::number(milliseconds, 'f', 3) << '\t' << content << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList files = app.arguments().mid(1);
    for (const QString &file : files) {
        QImageReader reader(file);
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        const ZXing::ReaderOptions options = ReadPasses::options({});
        printRow(out, file, "plain", [&] {
            return ScanResultPrivate::fromZXingResult(readBarcodeWith(image, options), QTransform(), image.size());
        });
        for (const ReadStrategy strategy : readStrategies)
            printRow(out, file, strategyName(strategy), [&] { return scanWithStrategy(image, {}, strategy); });
        out.flush();
    }
    return 0;
}
