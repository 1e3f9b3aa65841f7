// The loaded document against its floors, one whole process per file, so the memory figures
// are the process's own: the bare floor (read() and the line breaks found, nothing decoded),
// the read-and-cut floor of the program's own reader (readLines), the core load
// (LoadHandlingFile), a reload into the loaded document, rebuild + encode, and the resident
// memory the document takes and a reload peaks at, per byte of the file (VmRSS, VmHWM).
// With --program the file is loaded by a started program and "Laden" is clicked, the
// vehicle box included; --windows opens the tool windows that hold vehicles first, and
// --closed closes them again, so they follow the reload unseen.
//   big_document FILE [--program [--windows [--closed]]] [--runs N]
// The files: the sample repeated (big_document --make-sample KB OUT) or
// scripts/make_big_inputs.sh.
#include "analysis/U_VX_Abgleichen.h"
#include "app/P_VX.h"
#include "compare/U_VX_Vergleichen.h"
#include "core/line_file.h"
#include "handling/handling_load.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/U_VX_Mehrfach.h"
#include "packages/U_VX_Export.h"
#include "packages/U_VX_Import.h"
#include "tuning_files/standard_offer.h"
#include "tunings/U_VX_Quicktuning.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The least any load does: the file's bytes in one buffer and where each line starts and
// ends, a "\r" before the break left out. Returns the lines found.
qsizetype readAndCut(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        std::abort();
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    std::vector<std::pair<qint32, qint32>> lines;
    const char* const begin = bytes.constData();
    const char* const end = begin + got;
    for (const char* at = begin; at < end;) {
        const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
        const char* lineEnd = found ? static_cast<const char*>(found) : end;
        const char* textEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        lines.emplace_back(static_cast<qint32>(at - begin), static_cast<qint32>(textEnd - begin));
        at = lineEnd + 1;
    }
    return static_cast<qsizetype>(lines.size());
}

// Both floors, in the same run as what is measured against them.
struct Floors {
    Times bare;
    Times lines;
};

Floors floors(const QString& file, int runs) {
    Floors f;
    f.bare = timed(runs, [&] {
        if (readAndCut(file) == 0)
            std::abort();
    });
    f.lines = timed(runs, [&] {
        LinesResult lines = readLines(file);
        if (lines.lines.isEmpty())
            std::abort();
    });
    return f;
}

void floorRows(const Floors& f) {
    std::printf("read() + cut (bare floor)  best %9.2f ms  median %9.2f ms\n", f.bare.best(),
                f.bare.median());
    std::printf("readLines (floor)          best %9.2f ms  median %9.2f ms\n", f.lines.best(),
                f.lines.median());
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

// Best and median against each floor's best.
void row(const char* what, const Times& t, const Floors& f) {
    std::printf("%-26s best %9.2f ms  median %9.2f ms  = %5.2fx / %5.2fx bare, %5.2fx / %5.2fx "
                "readLines\n",
                what, t.best(), t.median(), t.best() / f.bare.best(), t.median() / f.bare.best(),
                t.best() / f.lines.best(), t.median() / f.lines.best());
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

    const Floors floor = floors(file, runs);
    const Times load = timed(runs, [&] {
        ProgramState fresh;
        fresh.resetForStart(folder);
        LoadHandlingFile(fresh, name, prompter, LoadFor::ThisRun);
    });
    const Times reload =
        timed(runs, [&] { LoadHandlingFile(*state, name, prompter, LoadFor::ThisRun); });
    // What every load not declined asks before it offers Standard tunings: a walk over the
    // names when the folder has none.
    const Times offer = timed(runs, [&] {
        if (!noVehicleHasTuningFile(*state))
            std::abort();
    });
    const Times rebuild = timed(runs, [&] {
        RebuildVehicleLines(state->doc);
        const QByteArray out = state->doc.LB_D.joined(state->doc.byteOrderMark);
        if (out.isEmpty())
            std::abort();
    });

    std::printf("file                       %s: %.1f MB, %d vehicles\n", qPrintable(name),
                bytes / 1e6, state->doc.vehicleCount());
    floorRows(floor);
    row("core load", load, floor);
    row("reload (loaded document)", reload, floor);
    row("rebuild + encode", rebuild, floor);
    row("tuning files looked up", offer, floor);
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

// The tool windows that list the document's vehicles, each opened once.
void openToolWindows(const ProgramWindows& w, bool closed) {
    const std::vector<std::pair<QWidget*, ToolWindowApi*>> windows = {
        {w.quicktuning, w.quicktuning},   {w.exportWindow, w.exportWindow},
        {w.importWindow, w.importWindow}, {w.several, w.several},
        {w.compare, w.compare},           {w.changes, w.changes},
        {w.reconcile, w.reconcile}};
    for (const auto& [widget, window] : windows) {
        window->showWindow();
        QApplication::processEvents();
        if (closed)
            widget->close();
    }
    QApplication::processEvents();
}

// "Laden" in a started program whose settings name the file.
int program(const QString& file, int runs, bool windows, bool closed) {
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
    if (windows)
        openToolWindows(started->windows(), closed);
    const Floors floor = floors(file, runs);
    QPushButton* load = control<QPushButton>(started->mainWindow(), "BB_L");
    const long before = statusKb("VmRSS");
    resetPeak();
    const Times reload = timed(runs, [&] {
        load->click();
        QApplication::processEvents();
    });
    const long peak = statusKb("VmHWM");
    const long after = statusKb("VmRSS");
    std::printf("file                       %s: %.1f MB\n", qPrintable(QFileInfo(file).fileName()),
                static_cast<double>(QFileInfo(file).size()) / 1e6);
    floorRows(floor);
    row(!windows ? "\"Laden\" (vehicle box too)"
        : closed ? "\"Laden\", windows closed"
                 : "\"Laden\", windows open",
        reload, floor);
    // The whole process: the document, the windows' lists of it, the allocator's keep.
    const double kb = static_cast<double>(QFileInfo(file).size()) / 1024;
    std::printf("process (VmRSS)            %.2f x the file before, %.2f after the reloads\n",
                static_cast<double>(before) / kb, static_cast<double>(after) / kb);
    std::printf("reload peak (VmHWM)        %.2f x the file\n", static_cast<double>(peak) / kb);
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
    bool windows = false;
    bool closed = false;
    int runs = 7;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--program"))
            withProgram = true;
        else if (args[i] == QLatin1String("--windows"))
            windows = true;
        else if (args[i] == QLatin1String("--closed"))
            closed = true;
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            file = QFileInfo(args[i]).absoluteFilePath();
    }
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        std::fprintf(stderr,
                     "usage: big_document FILE [--program [--windows [--closed]]] [--runs N]\n");
        return 2;
    }
    return withProgram ? program(file, runs, windows, closed) : core(file, runs);
}
