// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// The main function of the benchmarks that need Qt's event loop (queued
// results, timers): BENCHMARK_MAIN() with a QCoreApplication around it.
#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
