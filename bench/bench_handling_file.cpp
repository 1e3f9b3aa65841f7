// Reading, loading and rebuilding a handling file.
//   (a) read + cut into lines, (b) the program's load, (c) rebuild + encode.
// Generated files (argument: vehicles) and the sample file repeated to a size (argument:
// KB; 64 KB is about a real game file, 6 MB shows whether the cost grows with the file).
// Targets: the load at most 10 times (a), rebuild + encode at most 5 times (a).
#include "core/line_file.h"
#include "core/prompter.h"
#include "handling/handling_load.h"
#include "handling/vehicle_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// The sample file over and over, up to the size.
QByteArray repeatedSample(qsizetype kilobytes) {
    QFile sample(QStringLiteral(VEXKOR_SAMPLE));
    if (!sample.open(QIODevice::ReadOnly))
        std::abort();
    QByteArray one = sample.readAll();
    if (!one.endsWith('\n'))
        one += "\r\n";
    QByteArray bytes;
    while (bytes.size() < kilobytes * 1024)
        bytes += one;
    return bytes;
}

struct Fixture {
    explicit Fixture(const QByteArray& content) : bytes(content) {
        path = dir.filePath(QStringLiteral("handling.cfg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

void readAndCut(benchmark::State& state, const Fixture& f) {
    for (auto _ : state) {
        LinesResult lines = readLines(f.path);
        benchmark::DoNotOptimize(lines.lines.size());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void load(benchmark::State& state, const Fixture& f) {
    SilentPrompter prompter;
    for (auto _ : state) {
        ProgramState program;
        program.resetForStart(f.dir.path());
        benchmark::DoNotOptimize(
            LoadHandlingFile(program, QStringLiteral("handling.cfg"), prompter));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void rebuildAndEncode(benchmark::State& state, const Fixture& f) {
    SilentPrompter prompter;
    ProgramState program;
    program.resetForStart(f.dir.path());
    LoadHandlingFile(program, QStringLiteral("handling.cfg"), prompter);
    for (auto _ : state) {
        RebuildVehicleLines(program.doc);
        QByteArray out = program.doc.LB_D.joined(false);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// An edited file: every vehicle has one value stored, as after a slider drag in each.
void rebuildEdited(benchmark::State& state, const Fixture& f) {
    SilentPrompter prompter;
    ProgramState program;
    program.resetForStart(f.dir.path());
    LoadHandlingFile(program, QStringLiteral("handling.cfg"), prompter);
    for (int i = 0; i < program.doc.vehicleCount(); ++i)
        program.SetVehicleValue(i, 4, QStringLiteral("-0,3"));
    for (auto _ : state) {
        RebuildVehicleLines(program.doc);
        QByteArray out = program.doc.LB_D.joined(false);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_ReadAndCut(benchmark::State& state) {
    readAndCut(state, Fixture(generatedFile(static_cast<int>(state.range(0)))));
}
void BM_Load(benchmark::State& state) {
    load(state, Fixture(generatedFile(static_cast<int>(state.range(0)))));
}
void BM_RebuildAndEncode(benchmark::State& state) {
    rebuildAndEncode(state, Fixture(generatedFile(static_cast<int>(state.range(0)))));
}
void BM_Sample_ReadAndCut(benchmark::State& state) {
    readAndCut(state, Fixture(repeatedSample(state.range(0))));
}
void BM_Sample_Load(benchmark::State& state) {
    load(state, Fixture(repeatedSample(state.range(0))));
}
void BM_Sample_RebuildAndEncode(benchmark::State& state) {
    rebuildAndEncode(state, Fixture(repeatedSample(state.range(0))));
}
void BM_Sample_RebuildEditedAndEncode(benchmark::State& state) {
    rebuildEdited(state, Fixture(repeatedSample(state.range(0))));
}

#ifdef __GLIBC__
// What a loaded document holds on the heap, per vehicle and per byte of the file: it
// follows the lines' length (a one-letter line costs little, a real one about its text).
void memoryOfDocument(benchmark::State& state, const Fixture& f) {
    SilentPrompter prompter;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto program = std::make_unique<ProgramState>();
        program->resetForStart(f.dir.path());
        LoadHandlingFile(*program, QStringLiteral("handling.cfg"), prompter);
        const std::size_t after = mallinfo2().uordblks;
        const double held = static_cast<double>(after - before);
        state.counters["heap_per_vehicle"] = held / std::max(1, program->doc.vehicleCount());
        state.counters["heap_per_file_byte"] = held / static_cast<double>(f.bytes.size());
    }
}
void BM_Memory_Sample(benchmark::State& state) {
    memoryOfDocument(state, Fixture(repeatedSample(state.range(0))));
}
void BM_Memory_OneLetterLines(benchmark::State& state) {
    memoryOfDocument(state, Fixture(QByteArray("A\r\n").repeated(state.range(0))));
}
BENCHMARK(BM_Memory_Sample)->Arg(6 * 1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_OneLetterLines)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK(BM_ReadAndCut)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildAndEncode)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sample_ReadAndCut)->Arg(64)->Arg(6 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sample_Load)->Arg(64)->Arg(6 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sample_RebuildAndEncode)->Arg(64)->Arg(6 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sample_RebuildEditedAndEncode)->Arg(64)->Arg(6 * 1024)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
