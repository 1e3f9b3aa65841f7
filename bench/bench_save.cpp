// Saving the 500,000-vehicle file of scripts/make_big_inputs.sh (v500k, 67 MB) against the
// floor of the same run: one write() of the same bytes into a new file and its fsync.
//   WriteFsync            the floor
//   SaveCopyAs            "Speichern unter" to a new name, all of it (rebuild and encode too)
//   SaveCopyAsReplacing   the same over a file already there (the question answered "Ja")
//   SaveFixedCopy         "Speichern" into "Kopien/Kopie von handling.cfg"
//   SaveIntoOriginal      "Speichern" into the loaded file with its backup
//   WritePath             the bytes of the file through the copies' writer, to a new name
//   RangeCheck, RebuildAndEncode   the parts before the writing, to tell them apart
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "core/write_guard.h"
#include "handling/handling_load.h"
#include "handling/range_guard.h"
#include "handling/vehicle_table.h"
#include "saving/save_logic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "bench_support.h"
#include "big_inputs.h"

using namespace vexkor;

namespace {

class YesPrompter : public Prompter {
public:
    Button ask(BoxKind, const QString&, Buttons buttons, Button) override {
        return buttons.testFlag(Button::Yes) ? Button::Yes : Button::Ok;
    }
    void beep() override {}
};

// A program folder with a copy of the file, loaded once for the whole run.
struct Loaded {
    Loaded() {
        const QString source = bigInputFolder(QStringLiteral("v500k"));
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        if (!QFile::copy(source + QStringLiteral("/data/handling.cfg"),
                         dir.filePath(QStringLiteral("data/handling.cfg"))))
            std::abort();
        state.resetForStart(dir.path());
        if (LoadHandlingFile(state, QStringLiteral("data/handling.cfg"), prompter) !=
            LoadOutcome::Loaded)
            std::abort();
        state.startTrackingChanges();
        QFile file(dir.filePath(QStringLiteral("data/handling.cfg")));
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
    static Loaded& once() {
        static Loaded loaded;
        return loaded;
    }
    QTemporaryDir dir;
    YesPrompter prompter;
    ProgramState state;
    QByteArray bytes;
};

QStringList settingsFor(bool intoOriginal) {
    QStringList lines = defaultSettings(false);
    lines[HandlingFile] = QStringLiteral("data/handling.cfg");
    lines[SaveAutomatically] = QStringLiteral("1");
    lines[SaveAsCopy] = intoOriginal ? QStringLiteral("0") : QStringLiteral("1");
    lines[SaveIntoOriginal] = intoOriginal ? QStringLiteral("1") : QStringLiteral("0");
    lines[ReplaceOldCopy] = QStringLiteral("1");
    lines[WithoutBackup] = QStringLiteral("0");
    return lines;
}

void BM_WriteFsync(benchmark::State& state) {
    Loaded& l = Loaded::once();
    const QByteArray name = QFile::encodeName(l.dir.filePath(QStringLiteral("floor.cfg")));
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, l.bytes.constData(), size_t(l.bytes.size())) != l.bytes.size() ||
            ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
        state.PauseTiming();
        ::unlink(name.constData());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * l.bytes.size());
}

void BM_SaveCopyAs(benchmark::State& state) {
    Loaded& l = Loaded::once();
    const QString target = l.dir.filePath(QStringLiteral("Kopie.cfg"));
    const bool replacing = state.range(0) != 0;
    for (auto _ : state) {
        if (SaveCopyAs(l.state, target, l.prompter) != SaveOutcome::Saved)
            std::abort();
        if (!replacing) {
            state.PauseTiming();
            QFile::remove(target);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(state.iterations() * l.bytes.size());
}

void BM_SaveFromMainWindow(benchmark::State& state) {
    Loaded& l = Loaded::once();
    const bool intoOriginal = state.range(0) != 0;
    const QStringList settings = settingsFor(intoOriginal);
    for (auto _ : state) {
        if (SaveFromMainWindow(l.state, settings, l.prompter, systemClock()) != SaveOutcome::Saved)
            std::abort();
        state.PauseTiming();
        QDir(l.dir.filePath(QStringLiteral("Sicherungskopien"))).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * l.bytes.size());
}

void BM_WritePath(benchmark::State& state) {
    Loaded& l = Loaded::once();
    const QString target = l.dir.filePath(QStringLiteral("Kopie.cfg"));
    for (auto _ : state) {
        const GuardedWrite written = writeGuarded(target, l.dir.path(), seeFile(target), [&] {
            return writeBytes(target, l.bytes, writtenFrom(l.dir.path()));
        });
        if (!written.ok())
            std::abort();
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * l.bytes.size());
}

void BM_RangeCheck(benchmark::State& state) {
    Loaded& l = Loaded::once();
    for (auto _ : state)
        benchmark::DoNotOptimize(confirmRanges(l.state, l.prompter));
}

void BM_RebuildAndEncode(benchmark::State& state) {
    Loaded& l = Loaded::once();
    for (auto _ : state) {
        RebuildVehicleLines(l.state.doc);
        benchmark::DoNotOptimize(l.state.doc.LB_D.joined(l.state.doc.byteOrderMark).size());
    }
}

} // namespace

BENCHMARK(BM_WriteFsync)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveCopyAs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveFromMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WritePath)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RangeCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAndEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFsync)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
