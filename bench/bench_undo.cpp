// Undo and redo of a Standard run, the change list and the range check of a save, on
// generated vehicle tables.
#include "handling/change_list.h"
#include "handling/document_events.h"
#include "handling/range_guard.h"
#include "handling/value_history.h"
#include "handling/vehicle_table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace vexkor;

namespace {

const QString kLine = QStringLiteral("CAR%1 1500.0 4000.0 2.0 0.0 0.0 -0.1 75 0.70 0.80 0.50 5 "
                                     "200.0 10.0 10.0 F P 8.0 0.50 1 30.0 1.20 0.10 0.1 0.25 "
                                     "-0.15 0.50 0.20 0.25 0.80 25000 0 0 1 1 1");

// Every text of the row changed the way a tuning would change it, within its range.
QString changed(int column, const QString& text) {
    switch (column) {
    case 0:
        return text;
    case 7:
        return QStringLiteral("80");
    case 11:
        return QStringLiteral("4");
    case 15:
        return QStringLiteral("R");
    case 16:
        return QStringLiteral("D");
    case 19:
        return QStringLiteral("0");
    case 30:
        return QStringLiteral("26000");
    case 31:
    case 32:
        return QStringLiteral("1");
    case 33:
    case 34:
        return QStringLiteral("2");
    case 35:
        return QStringLiteral("3");
    default:
        return text + QLatin1Char('1'); // one more decimal
    }
}

struct Table {
    explicit Table(int vehicles) : history(state) {
        state.events = &events;
        state.history = &history;
        for (int v = 0; v < vehicles; ++v)
            state.doc.LB_D.append(kLine.arg(v));
        IndexVehicleLines(state.doc);
        for (int v = 0; v < vehicles; ++v)
            SplitVehicleLine(state.doc, state.doc.LB_D[v], v);
        state.TrackChanges = true;
    }
    // One step, as the Standard dialog makes it.
    void changeAll() {
        history.beginStep(QStringLiteral("Standard-Werte laden"));
        for (int v = 0; v < state.doc.vehicleCount(); ++v) {
            for (int c = 1; c < kColumnCount; ++c)
                state.SetVehicleValue(v, c, changed(c, state.doc.value(v, c)));
        }
        history.endStep();
    }
    ProgramState state;
    DocumentEvents events;
    ValueHistory history;
};

void BM_UndoStandardRunOver1000Vehicles(benchmark::State& st) {
    Table t(1000);
    t.changeAll();
    for (auto _ : st) {
        t.history.undo();
        st.PauseTiming();
        t.history.redo();
        st.ResumeTiming();
    }
}

void BM_RedoStandardRunOver1000Vehicles(benchmark::State& st) {
    Table t(1000);
    t.changeAll();
    for (auto _ : st) {
        st.PauseTiming();
        t.history.undo();
        st.ResumeTiming();
        t.history.redo();
    }
}

// The same with the change list open: it follows every value of the step.
void BM_UndoStandardRunWithChangeListOpen(benchmark::State& st) {
    Table t(1000);
    ChangeList list(t.state, t.events);
    t.changeAll();
    for (auto _ : st) {
        t.history.undo();
        st.PauseTiming();
        t.history.redo();
        st.ResumeTiming();
    }
    st.counters["rows"] = list.rowCount();
}

void BM_BuildChangeListOver10000VehiclesAllChanged(benchmark::State& st) {
    Table t(10000);
    t.changeAll();
    ChangeList list(t.state, t.events);
    for (auto _ : st)
        list.rebuild();
    st.counters["rows"] = list.rowCount();
}

// One value back to its file text and changed again: a row goes and comes, in the middle
// of 350,000.
void BM_ChangeListLiveUpdate(benchmark::State& st) {
    Table t(10000);
    t.changeAll();
    ChangeList list(t.state, t.events);
    const QString original = t.state.doc.savedValue(5000, 12);
    const QString edited = t.state.doc.value(5000, 12);
    bool back = true;
    for (auto _ : st) {
        t.state.SetVehicleValue(5000, 12, back ? original : edited);
        back = !back;
    }
    st.counters["rows"] = list.rowCount();
}

void BM_RangeCheckOver10000VehiclesAllChanged(benchmark::State& st) {
    Table t(10000);
    t.changeAll();
    for (auto _ : st)
        benchmark::DoNotOptimize(findRangeProblems(t.state.doc));
}

// The same with a value outside its range in every vehicle: the findings are listed too.
void BM_RangeCheckOver10000VehiclesOneOutsideEach(benchmark::State& st) {
    Table t(10000);
    t.changeAll();
    for (int v = 0; v < 10000; ++v)
        t.state.SetVehicleValue(v, 11, QStringLiteral("9"));
    for (auto _ : st)
        benchmark::DoNotOptimize(findRangeProblems(t.state.doc));
}

void BM_RangeCheckOver10000VehiclesOneValueEach(benchmark::State& st) {
    Table t(10000);
    for (int v = 0; v < 10000; ++v)
        t.state.SetVehicleValue(v, 1, QStringLiteral("1600"));
    for (auto _ : st)
        benchmark::DoNotOptimize(findRangeProblems(t.state.doc));
}

} // namespace

BENCHMARK(BM_UndoStandardRunOver1000Vehicles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoStandardRunOver1000Vehicles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStandardRunWithChangeListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildChangeListOver10000VehiclesAllChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeListLiveUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeCheckOver10000VehiclesAllChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeCheckOver10000VehiclesOneOutsideEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeCheckOver10000VehiclesOneValueEach)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
