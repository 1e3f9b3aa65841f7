// The deviation analysis over a large generated file.
//   (a) RunAnalysis of all 25 values from the texts, (b) one tolerance change: counts, the
//   record lists and the count message.
#include "analysis/deviation_analysis.h"

#include <QStringList>
#include <QVector>

#include <benchmark/benchmark.h>

#include <random>

using namespace vexkor;

namespace {

// Values spread around a typical level per column, in display form.
struct GeneratedVehicles {
    explicit GeneratedVehicles(int count) {
        std::mt19937 random(12345);
        std::normal_distribution<double> spread(1.0, 0.15);
        rows.resize(count);
        for (int v = 0; v < count; ++v) {
            QStringList& row = rows[v];
            row.append(QStringLiteral("CAR%1").arg(v, 6, 10, QLatin1Char('0')));
            for (int c = 1; c < 36; ++c) {
                const double level = c % 3 == 0 ? -0.25 : 10.0 * c;
                row.append(QString::number(level * spread(random), 'f', 3)
                               .replace(QLatin1Char('.'), QLatin1Char(',')));
            }
        }
    }
    VehicleSource source() const {
        return VehicleSource{[this] { return static_cast<int>(rows.size()); },
                             [this](int v, int c) { return rows[v][c]; }};
    }
    QVector<QStringList> rows;
};

void chooseAll(DeviationAnalysis& analysis) {
    for (int s = 0; s < kSlotCount; ++s)
        analysis.SlotColumns[static_cast<std::size_t>(s)] = analysisSlots()[s].column;
}

void BM_RunAnalysisAll25(benchmark::State& state) {
    const GeneratedVehicles vehicles(static_cast<int>(state.range(0)));
    DeviationAnalysis analysis(vehicles.source());
    chooseAll(analysis);
    for (auto _ : state) {
        analysis.documentReplaced(); // every run converts the texts again
        benchmark::DoNotOptimize(analysis.RunAnalysis());
    }
}

void BM_ToleranceChange(benchmark::State& state) {
    const GeneratedVehicles vehicles(static_cast<int>(state.range(0)));
    DeviationAnalysis analysis(vehicles.source());
    chooseAll(analysis);
    if (analysis.RunAnalysis())
        state.SkipWithError("run failed");
    const int slot = analysis.ChosenSlots[0];
    const double fitted = analysis.SlotStats[static_cast<std::size_t>(slot)].upperTolerance;
    int step = 0;
    for (auto _ : state) {
        analysis.SlotStats[static_cast<std::size_t>(slot)].upperTolerance = fitted + (step++ % 3);
        benchmark::DoNotOptimize(analysis.CollectDeviations(0, slot));
        benchmark::DoNotOptimize(analysis.countMessage(slot).line());
    }
}

} // namespace

BENCHMARK(BM_RunAnalysisAll25)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToleranceChange)->Arg(300)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
