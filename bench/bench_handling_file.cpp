// Reading, loading and rebuilding a generated handling file.
//   (a) read + cut into lines, (b) the program's load, (c) rebuild + encode.
#include "core/line_file.h"
#include "core/prompter.h"
#include "handling/handling_load.h"
#include "handling/vehicle_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

using namespace vexkor;

namespace {

// About 320 bytes per vehicle line, like the game's file; a comment every 20 lines.
QByteArray generatedFile(int vehicles) {
    QByteArray bytes = "; generated handling file\r\n";
    for (int i = 0; i < vehicles; ++i) {
        if (i % 20 == 0)
            bytes += "; ------------------------------------------------------------\r\n";
        bytes += "CAR" + QByteArray::number(i).rightJustified(6, '0') +
                 "     1700.0      4000.0     2.0      0.0     0.3    -0.1       75     "
                 "0.75     0.85     0.5     5     200.0     10.0     10.0     R     P     "
                 "8.0     0.5     0     30.0     1.0     0.1     0.0     0.3    -0.15     "
                 "0.5     0.0     0.2     0.5     35000     40000000     10200000     1     "
                 "1     0\r\n";
    }
    return bytes;
}

struct Fixture {
    explicit Fixture(int vehicles) {
        path = dir.filePath(QStringLiteral("handling.cfg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        bytes = generatedFile(vehicles);
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

void BM_ReadAndCut(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LinesResult lines = readLines(f.path);
        benchmark::DoNotOptimize(lines.lines.size());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_Load(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    SilentPrompter prompter;
    for (auto _ : state) {
        ProgramState program;
        program.ProgramDir = f.dir.path();
        benchmark::DoNotOptimize(
            LoadHandlingFile(program, QStringLiteral("handling.cfg"), prompter));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_RebuildAndEncode(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    SilentPrompter prompter;
    ProgramState program;
    program.ProgramDir = f.dir.path();
    LoadHandlingFile(program, QStringLiteral("handling.cfg"), prompter);
    for (auto _ : state) {
        RebuildVehicleLines(program.doc);
        QByteArray out = joinLines(program.doc.LB_D);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

} // namespace

BENCHMARK(BM_ReadAndCut)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildAndEncode)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
