// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Time and peak memory of one symbol from a very large payload:
//   payloadlimits_probe TYPE BYTES digits|text|binary
// Prints one line: type, bytes, payload kind, milliseconds, peak RSS in MiB
// and the unscaled symbol size (0x0 for a null image). One process per case,
// so that the peak resident set belongs to that case alone.
#include <Zebrik/barcode.h>

#include <QtCore/QElapsedTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

QByteArray makePayload(qsizetype bytes, const char *kind)
{
    QByteArray payload(bytes, Qt::Uninitialized);
    quint32 state = 12345;
    for (qsizetype i = 0; i < bytes; ++i) {
        state = state * 1664525u + 1013904223u;
        if (std::strcmp(kind, "digits") == 0)
            payload[i] = char('0' + i % 10);
        else if (std::strcmp(kind, "text") == 0)
            payload[i] = char('A' + (state >> 24) % 26);
        else
            payload[i] = char(state >> 24);
    }
    return payload;
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: payloadlimits_probe TYPE BYTES digits|text|binary\n");
        return 2;
    }
    const int type = std::atoi(argv[1]);
    const QByteArray payload = makePayload(std::atoll(argv[2]), argv[3]);
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(Zebrik::BarcodeType(type));
    if (!barcode)
        return 2;
    barcode->setData(payload);
    const long baseline = peakRssKiB();

    QElapsedTimer timer;
    timer.start();
    QSizeF size;
    const char *outcome = "ok";
    try {
        size = barcode->minimumSize();
        barcode->toImage(QSizeF(4000, 4000));
    } catch (const std::exception &e) {
        outcome = e.what();
    }
    std::printf("%d\t%s\t%s\t%lld\t%.1f\t%.1f\t%dx%d\t%s\n", type, argv[2], argv[3], timer.elapsed(), baseline / 1024.0,
                peakRssKiB() / 1024.0, int(size.width()), int(size.height()), outcome);
    return 0;
}
