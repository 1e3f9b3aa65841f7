#pragma once

#include "context/app_context.h"

#include <memory>

namespace vexkor {

class TVX;
class TVX_Optionen;
class TVX_Speichern;
class TVX_Abgleichen;
class TVX_Quicktuning;
class TVX_Import;
class TVX_Export;
class TVX_Informationen;
class TVX_Standard;
class TVX_Vergleichen;
class TVX_Aenderungen;
class TVX_Dateivergleich;
class TVX_Mehrfach;
class TVX_Einfuegen;
class DistributionLoader;

// Where the program's boxes, file dialogs and clock come from; tests put in their own.
struct StartOptions {
    Prompter* prompter = nullptr;       // null: real message boxes
    FileDialogs* fileDialogs = nullptr; // null: the platform's file dialogs
    InputBox* inputBox = nullptr;       // null: the platform's input box
    Clock clock;                        // empty: the system clock
};

// The ten windows as they are; only the program start and tests see them so.
struct ProgramWindows {
    TVX* main = nullptr;
    TVX_Optionen* options = nullptr;
    TVX_Speichern* save = nullptr;
    TVX_Abgleichen* reconcile = nullptr;
    TVX_Quicktuning* quicktuning = nullptr;
    TVX_Import* importWindow = nullptr;
    TVX_Export* exportWindow = nullptr;
    TVX_Informationen* about = nullptr;
    TVX_Standard* standard = nullptr;
    TVX_Vergleichen* compare = nullptr;
    TVX_Aenderungen* changes = nullptr;
    TVX_Dateivergleich* fileComparison = nullptr;
    TVX_Mehrfach* several = nullptr;
    TVX_Einfuegen* paste = nullptr;
    // The chart window's loader; the window itself comes with its module.
    DistributionLoader* distribution = nullptr;
};

// One running program: its context and its ten windows, alive until it is destroyed.
class Program {
public:
    // fileForThisRun: opened instead of the automatic load; empty: the settings decide.
    Program(const StartOptions& options, const QString& fileForThisRun);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    AppContext& context() { return *context_; }
    const ProgramWindows& windows() const { return windows_; }
    TVX& mainWindow() { return *windows_.main; }

private:
    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<FileDialogs> ownFileDialogs_;
    std::unique_ptr<InputBox> ownInputBox_;
    ProgramWindows windows_;
    std::unique_ptr<AppContext> context_;
};

// Sets the application title, creates the ten windows in their fixed order (the options
// dialog's creation reads the settings and may load the handling file) and shows the main
// window. The program folder is VEXKOR_PROGRAM_DIR when set, else found from the executable
// (see FindProgramFolder); it becomes the current directory.
// A handling file named among the arguments (arguments[0] is the program itself, options
// are left to the caller) is opened for this run in place of the automatic load; a
// relative name is taken from the folder the program was started in.
std::unique_ptr<Program> StartProgram(const QStringList& arguments,
                                      const StartOptions& options = {});
// The same with what main() was given.
std::unique_ptr<Program> StartProgram(const StartOptions& options = {});

// Ends the process at once after the program has closed: its files are written and closed by
// then, and taking down hundreds of widgets, the fonts and the display connection one by one
// would only delay the end. Returns, for the ordinary end through the destructors, while the
// program owns the clipboard: only the application's own end hands a copied line on to the
// desktop's clipboard keeper, so that it outlives the program.
void leaveProcess(int exitCode);

} // namespace vexkor
