// One whole process from exec to a shown, painted main window, then exit:
//   start_process blank     an empty Qt Widgets window (no text: fonts never load)
//   start_process bare      a bare Qt Widgets window with one label (its text laid out, so
//                           the font database starts, as in any window that shows text)
//   start_process program   Vexkor with the sample loaded, animation off
// Compare with e.g. `perf stat -r 20 ./start_process bare` (see README).
#include "app/P_VX.h"
#include "core/settings_lines.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <cstring>

#include "bench_support.h"

using namespace vexkor;

int main(int argc, char** argv) {
    const bool blank = argc > 1 && std::strcmp(argv[1], "blank") == 0;
    const bool bare = blank || (argc > 1 && std::strcmp(argv[1], "bare") == 0);
    QTemporaryDir dir; // prepared before Qt starts, in both modes alike
    prepareSampleFolder(dir.path());
    QDir::setCurrent(dir.path());
    qputenv("VEXKOR_PROGRAM_DIR", QFile::encodeName(dir.path()));

    QApplication app(argc, argv);
    if (bare) {
        QWidget window;
        window.resize(465, 446);
        if (!blank)
            (new QLabel(QStringLiteral("Vexkor"), &window))->adjustSize();
        window.show();
        QApplication::processEvents();
        return 0;
    }
    SilentPrompter prompter;
    NoDialogs dialogs;
    auto program = StartProgram(QStringList(), {&prompter, &dialogs, nullptr, {}});
    QApplication::processEvents();
    return 0;
}
