// The loaded document against its floor, one whole process per file, so the memory figures
// are the process's own: the read-and-cut floor (readLines), the core load
// (LoadHandlingFile), a reload into the loaded document, rebuild + encode, and the resident
// memory the document takes and a reload peaks at, per byte of the file (VmRSS, VmHWM).
// With --program the file is loaded by a started program and "Laden" is clicked, the
// vehicle box included.
//   big_document FILE [--program] [--runs N]
// The files: the sample repeated (big_document --make-sample KB OUT) or
// scripts/make_big_inputs.sh.
#include "app/P_VX.h"
#include "core/line_file.h"
#include "handling/handling_load.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_controls.h"
#include "bench_support.h"

using namespace vexkor;

namespace {

struct Times {
    std::vector<double> ms;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

template <class F> Times timed(int runs, F&& f) {
    Times t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        f();
        t.ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return t;
}

int makeSample(qsizetype kilobytes, const QString& out) {
    QFile sample(QStringLiteral(VEXKOR_SAMPLE));
    if (!sample.open(QIODevice::ReadOnly))
        return 1;
    QByteArray one = sample.readAll();
    if (!one.endsWith('\n'))
        one += "\r\n";
    QByteArray bytes;
    while (bytes.size() < kilobytes * 1024)
        bytes += one;
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 1;
    return 0;
}

void row(const char* what, const Times& t, double floor) {
    std::printf("%-26s best %9.2f ms  median %9.2f ms  = %5.2fx / %5.2fx the floor\n", what,
                t.best(), t.median(), t.best() / floor, t.median() / floor);
}

int core(const QString& file, int runs) {
    const double bytes = static_cast<double>(QFileInfo(file).size());
    const QString folder = QFileInfo(file).absolutePath();
    const QString name = QFileInfo(file).fileName();
    SilentPrompter prompter;
    const long bare = statusKb("VmRSS");
    resetPeak();
    auto state = std::make_unique<ProgramState>();
    state->resetForStart(folder);
    QElapsedTimer clock;
    clock.start();
    if (LoadHandlingFile(*state, name, prompter, LoadFor::ThisRun) != LoadOutcome::Loaded)
        return 1;
    const double firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long loaded = statusKb("VmRSS");
    const long loadPeak = statusKb("VmHWM");
    resetPeak();
    const long beforeReload = statusKb("VmRSS");
    LoadHandlingFile(*state, name, prompter, LoadFor::ThisRun);
    const long reloadPeak = statusKb("VmHWM");
    const long reloaded = statusKb("VmRSS");

    const Times floor = timed(runs, [&] {
        LinesResult lines = readLines(file);
        if (lines.lines.isEmpty())
            std::abort();
    });
    const Times load = timed(runs, [&] {
        ProgramState fresh;
        fresh.resetForStart(folder);
        LoadHandlingFile(fresh, name, prompter, LoadFor::ThisRun);
    });
    const Times reload =
        timed(runs, [&] { LoadHandlingFile(*state, name, prompter, LoadFor::ThisRun); });
    const Times rebuild = timed(runs, [&] {
        RebuildVehicleLines(state->doc);
        const QByteArray out = state->doc.LB_D.joined(state->doc.byteOrderMark);
        if (out.isEmpty())
            std::abort();
    });

    std::printf("file                       %s: %.1f MB, %d vehicles\n", qPrintable(name),
                bytes / 1e6, state->doc.vehicleCount());
    std::printf("read + cut (floor)         best %9.2f ms  median %9.2f ms\n", floor.best(),
                floor.median());
    row("core load", load, floor.best());
    row("reload (loaded document)", reload, floor.best());
    row("rebuild + encode", rebuild, floor.best());
    std::printf("first load                 %9.2f ms\n", firstMs);
    const double kb = bytes / 1024;
    std::printf("document (VmRSS)           %.2f bytes per file byte (%ld MB)\n",
                static_cast<double>(loaded - bare) / kb, (loaded - bare) / 1024);
    std::printf("first load peak (VmHWM)    %.2f x the file\n",
                static_cast<double>(loadPeak - bare) / kb);
    std::printf("reload peak (VmHWM)        %.2f x the file (%.2f over the loaded document)\n",
                static_cast<double>(reloadPeak - bare) / kb,
                static_cast<double>(reloadPeak - beforeReload) / kb);
    std::printf("after the reload (VmRSS)   %.2f x the file\n",
                static_cast<double>(reloaded - bare) / kb);
    return 0;
}

// "Laden" in a started program whose settings name the file.
int program(const QString& file, int runs) {
    QTemporaryDir dir;
    prepareSampleFolder(dir.path());
    QFile::remove(QDir(dir.path()).filePath(kSampleHandlingFile));
    if (!QFile::copy(file, QDir(dir.path()).filePath(kSampleHandlingFile)))
        return 1;
    QDir::setCurrent(dir.path());
    SilentPrompter prompter;
    NoDialogs dialogs;
    auto started = StartProgram(QStringList(), {&prompter, &dialogs, nullptr, {}});
    QApplication::processEvents();
    const Times floor = timed(runs, [&] {
        LinesResult lines = readLines(file);
        if (lines.lines.isEmpty())
            std::abort();
    });
    QPushButton* load = control<QPushButton>(started->mainWindow(), "BB_L");
    const Times reload = timed(runs, [&] {
        load->click();
        QApplication::processEvents();
    });
    std::printf("file                       %s: %.1f MB\n", qPrintable(QFileInfo(file).fileName()),
                static_cast<double>(QFileInfo(file).size()) / 1e6);
    std::printf("read + cut (floor)         best %9.2f ms  median %9.2f ms\n", floor.best(),
                floor.median());
    row("\"Laden\" (vehicle box too)", reload, floor.best());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--make-sample"))
        return makeSample(args[1].toLongLong(), args[2]);
    QString file;
    bool withProgram = false;
    int runs = 7;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--program"))
            withProgram = true;
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            file = QFileInfo(args[i]).absoluteFilePath();
    }
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        std::fprintf(stderr, "usage: big_document FILE [--program] [--runs N]\n");
        return 2;
    }
    return withProgram ? program(file, runs) : core(file, runs);
}
