#pragma once

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

// main() of a benchmark program that needs widgets: one application on the offscreen
// platform for all its benchmarks.
#define VEXKOR_WIDGET_BENCHMARK_MAIN()                                                             \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
