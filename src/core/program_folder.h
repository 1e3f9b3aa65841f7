#pragma once

#include <QString>
#include <QStringList>

namespace vexkor {

// Names the program folder outright, over every other rule.
inline constexpr char kProgramDirVariable[] = "VEXKOR_PROGRAM_DIR";

// What the choice of the program folder looks at.
struct ProgramFolderInputs {
    QString overrideDir;   // VEXKOR_PROGRAM_DIR; empty when unset
    QString executableDir; // the folder of the running executable
    bool executableDirWritable = true;
    QString userDataDir; // the user's own data folder for Vexkor (~/.local/share/Vexkor)
};

struct ProgramFolderPlace {
    QString dir;         // optionen.ini, data/, Tunings/, Kopien/, ... live here
    QString templateDir; // the installed template it is laid out from; empty when portable
};

// The installed template beside an executable in <prefix>/bin: <prefix>/share/vexkor, when
// that folder exists; empty otherwise.
QString installedTemplateDir(const QString& executableDir);

// The override wins; an installed executable (a template beside it, or a folder the user
// cannot write) uses the user's data folder; otherwise the executable's own folder is the
// program folder (the build's ./program, a portable copy).
ProgramFolderPlace ChooseProgramFolder(const ProgramFolderInputs& inputs);

// The inputs of this process: the environment, QCoreApplication::applicationDirPath() and
// the user's data location.
ProgramFolderInputs currentProgramFolderInputs();
ProgramFolderPlace FindProgramFolder();

// Makes the folder. From a template also its empty folders and, on a first start (no
// optionen.ini yet), the sample handling file and its tunings, each only where the user has
// no file of that name: nothing the user saved is ever replaced. Returns German messages of
// what failed.
QStringList LayOutProgramFolder(const ProgramFolderPlace& place);

// Hilfe/ of the program folder, or the template's when the program folder has none.
QString helpFolderPath(const ProgramFolderPlace& place);

} // namespace vexkor
