// One whole process from exec to a shown, painted main window, then exit:
//   start_process blank     an empty Qt Widgets window (no text: fonts never load)
//   start_process bare      a bare Qt Widgets window with one label (its text laid out, so
//                           the font database starts, as in any window that shows text)
//   start_process program   Vexkor with the sample loaded, animation off, ended as the
//                           program ends after its window closed
// With a folder after the mode, the program runs in that folder, laid out once before by
// `start_process prepare FOLDER` as an installed program's is (the sample with its tuning
// files), and neither mode prepares anything; without, each run makes a temporary one.
// Compare with e.g. `perf stat -r 20 ./start_process bare` (see README), or in pairs with
// bench/start_pairs.sh.
#include "app/P_VX.h"
#include "core/settings_lines.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <cstring>
#include <memory>

#include "bench_support.h"

using namespace vexkor;

int main(int argc, char** argv) {
    const auto mode = [&](const char* name) { return argc > 1 && std::strcmp(argv[1], name) == 0; };
    if (mode("prepare") && argc > 2) {
        prepareSampleFolder(QString::fromLocal8Bit(argv[2]), true);
        return 0;
    }
    const bool blank = mode("blank");
    const bool bare = blank || mode("bare");
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    if (argc > 2) {
        folder = QString::fromLocal8Bit(argv[2]);
    } else {
        // prepared before Qt starts, in both modes alike
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
        prepareSampleFolder(folder);
    }
    QDir::setCurrent(folder);
    qputenv("VEXKOR_PROGRAM_DIR", QFile::encodeName(folder));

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
    leaveProcess(0);
    return 0;
}
