// The import of a package of 1,000 tunings for the third time into a vehicle whose file
// already holds 2,000 imported lines, with the check for identical tunings on.
//   (a) the merge alone, for each way of handling identical tunings,
//   (b) the whole step on disk: read the target's file, merge, write it back.
#include "core/line_file.h"
#include "packages/package_rules.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vexkor;

namespace {

// Tuning lines like the real ones: 36 values of about 300 characters.
QString tuningLine(const QString& name, const QString& vehicle, int variant) {
    QString values = vehicle;
    for (int c = 1; c < 35; ++c)
        values += QStringLiteral(" %1.%2").arg(1000 + c * 7).arg(variant % 97 + c);
    values += QStringLiteral(" %1 1 1 0").arg(variant);
    return name + QStringLiteral("|Ohne Beschreibung|31.12.2026|") + values;
}

QStringList package(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(
            PackageLine(QStringLiteral("MYCAR"),
                        tuningLine(QStringLiteral("Tuning %1").arg(i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("MYCAR"), i)));
    return lines;
}

struct Setup {
    Setup() {
        chosen = package(1000);
        target = {tuningLine(QStringLiteral("Standard"), QStringLiteral("TARGET"), -1)};
        ImportOptions twice;
        twice.identical = IdenticalTunings::Keep;
        for (int round = 0; round < 2; ++round)
            target = MergeImportedTunings(target, chosen, QStringLiteral("TARGET"), twice);
    }
    QStringList chosen;
    QStringList target;
};

const Setup& setup() {
    static const Setup s;
    return s;
}

void BM_ThirdImport(benchmark::State& state) {
    const Setup& s = setup();
    ImportOptions options;
    options.identical = static_cast<IdenticalTunings>(state.range(0));
    options.clashes = NameClashes::Rename;
    for (auto _ : state) {
        QStringList result =
            MergeImportedTunings(s.target, s.chosen, QStringLiteral("TARGET"), options);
        benchmark::DoNotOptimize(result.size());
    }
    state.SetLabel(s.target.size() == 2001 ? "2001 lines in the target" : "unexpected target");
}

void BM_ThirdImportOnDisk(benchmark::State& state) {
    const Setup& s = setup();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("TARGET.vxk"));
    if (!writeLines(path, s.target).ok)
        std::abort();
    ImportOptions options;
    options.identical = IdenticalTunings::Mark;
    for (auto _ : state) {
        state.PauseTiming();
        if (!writeLines(path, s.target).ok)
            std::abort();
        state.ResumeTiming();
        const LinesResult read = readLines(path);
        const QStringList result =
            MergeImportedTunings(read.lines, s.chosen, QStringLiteral("TARGET"), options);
        if (!writeLines(path, result).ok)
            std::abort();
    }
}

} // namespace

BENCHMARK(BM_ThirdImport)
    ->Arg(static_cast<int>(IdenticalTunings::Drop))
    ->Arg(static_cast<int>(IdenticalTunings::Mark))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirdImportOnDisk)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
