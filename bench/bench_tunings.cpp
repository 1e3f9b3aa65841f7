// The tuning manager on big files: LoadVehicleTunings + ShowTuning for a file of 1,000
// tunings against only reading and cutting that file; a Standard run over 1,000 vehicles;
// and what the two tuning windows add to the program start.
#include "app/P_VX.h"
#include "core/line_file.h"
#include "main_window/U_VX.h"
#include "tuning_files/tuning_store.h"
#include "tunings/U_VX_Quicktuning.h"
#include "tunings/U_VX_Standard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "widget_bench_main.h"

using namespace vexkor;

namespace {

const QString kValues = QStringLiteral("1200.0 3000.0 2.0 0.0 0.1 -0.2 75 0.65 0.85 0.5 5 180.0 "
                                       "10.0 8.0 R P 8.0 0.5 0 30.0 1.2 0.1 0.3 0.25 -0.15 0.5 "
                                       "0.2 0.3 0.5 25000 40000000 10200000 1 1 0");

QString vehicleName(int v) {
    return QStringLiteral("CAR%1").arg(v, 4, 10, QLatin1Char('0'));
}

// `vehicles` vehicles, each with a tuning file of `tunings` lines (the Standard line first).
struct TuningFolder {
    TuningFolder(int vehicles, int tunings) {
        const QDir root(dir.path());
        root.mkpath(QStringLiteral("data"));
        root.mkpath(QStringLiteral("Tunings"));
        QStringList handling{QStringLiteral("; Messdatei")};
        for (int v = 0; v < vehicles; ++v) {
            const QString values = vehicleName(v) + QLatin1Char(' ') + kValues;
            handling << values;
            QStringList lines;
            for (int t = 0; t < tunings; ++t)
                lines << (t == 0 ? QStringLiteral("Standard")
                                 : QStringLiteral("Tuning %1").arg(t)) +
                             QStringLiteral("|Beschreibung|01.12.2026|") + values;
            writeLines(root.filePath(QStringLiteral("Tunings/%1.vxk").arg(vehicleName(v))), lines);
        }
        writeLines(root.filePath(kSampleHandlingFile), handling);
        QStringList settings = defaultSettings(true);
        settings[TitleAnimation] = QStringLiteral("0");
        writeLines(root.filePath(kSettingsFileName), settings);
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        qputenv("VEXKOR_PROGRAM_DIR", QFile::encodeName(dir.path()));
        qputenv("VEXKOR_PROGRAM_DIR", QFile::encodeName(dir.path()));
    }
    ~TuningFolder() { QDir::setCurrent(previous); }
    QString file(int v) const {
        return QDir(dir.path()).filePath(QStringLiteral("Tunings/%1.vxk").arg(vehicleName(v)));
    }
    QTemporaryDir dir;
    QString previous;
};

void BM_ReadAndCutTuningFile(benchmark::State& state) {
    TuningFolder folder(1, 1000);
    for (auto _ : state) {
        const LinesResult read = readLines(folder.file(0));
        qsizetype total = 0;
        for (const QString& line : read.lines)
            total += CutTuningLine(line).values.size();
        benchmark::DoNotOptimize(total);
    }
}

void BM_LoadVehicleTuningsAndShowTuning(benchmark::State& state) {
    TuningFolder folder(1, 1000);
    SilentPrompter prompter;
    NoDialogs dialogs;
    auto program = StartProgram(QStringList(), {&prompter, &dialogs, nullptr, {}});
    TVX_Quicktuning& q = *program->windows().quicktuning;
    q.showWindow();
    for (auto _ : state) {
        q.LoadVehicleTunings(0);
        q.ShowTuning(999, 0);
    }
}

void BM_StandardRunOver1000Vehicles(benchmark::State& state) {
    TuningFolder folder(1000, 1);
    SilentPrompter prompter;
    NoDialogs dialogs;
    auto program = StartProgram(QStringList(), {&prompter, &dialogs, nullptr, {}});
    program->windows().quicktuning->showWindow();
    TVX_Standard& standard = *program->windows().standard;
    standard.showWindow();
    auto* start = standard.findChild<QPushButton*>(QStringLiteral("BB_S"));
    for (auto _ : state) {
        state.PauseTiming();
        standard.showWindow();
        state.ResumeTiming();
        start->click();
    }
}

// Both windows as the program start makes them, against two bare windows.
void BM_CreateTuningWindows(benchmark::State& state) {
    SilentPrompter prompter;
    NoDialogs dialogs;
    QtInputBox input;
    AppContext ctx(prompter, dialogs, input);
    TVX main(ctx.state, ctx.settings, ctx.history, ctx.events, ctx.prompter, ctx.fileDialogs,
             ctx.clock);
    for (auto _ : state) {
        TVX_Quicktuning quick(ctx.state, ctx.events, ctx.history, ctx.tuningFiles, ctx.prompter,
                              ctx.clock, main);
        TVX_Standard standardDialog(ctx.state, ctx.events, ctx.history, ctx.tuningFiles,
                                    ctx.prompter, quick, main);
        benchmark::DoNotOptimize(&quick);
    }
}

void BM_CreateBareWindows(benchmark::State& state) {
    for (auto _ : state) {
        QWidget one(nullptr, Qt::Dialog);
        QWidget two(nullptr, Qt::Dialog);
        benchmark::DoNotOptimize(&one);
    }
}

} // namespace

BENCHMARK(BM_ReadAndCutTuningFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVehicleTuningsAndShowTuning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardRunOver1000Vehicles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTuningWindows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateBareWindows)->Unit(benchmark::kMicrosecond);

VEXKOR_WIDGET_BENCHMARK_MAIN()
