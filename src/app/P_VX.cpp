#include "app/P_VX.h"

#include "analysis/U_VX_Abgleichen.h"
#include "app/distribution_loader.h"
#include "compare/U_VX_Dateivergleich.h"
#include "compare/U_VX_Vergleichen.h"
#include "core/command_line.h"
#include "core/native_file.h"
#include "core/program_folder.h"
#include "core/write_journal.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/U_VX_Einfuegen.h"
#include "main_window/U_VX_Informationen.h"
#include "main_window/U_VX_Mehrfach.h"
#include "options/U_VX_Optionen.h"
#include "packages/U_VX_Export.h"
#include "packages/U_VX_Import.h"
#include "platform/controls.h"
#include "platform/input_box.h"
#include "platform/message_boxes.h"
#include "platform/program_style.h"
#include "saving/U_VX_Speichern.h"
#include "tunings/U_VX_Quicktuning.h"
#include "tunings/U_VX_Standard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

// The platform's own texts (file dialogs, edit menus) in German, like the program's; once
// per process, however often the program is started in it.
static void installGermanPlatformTexts() {
    if (qApp->property("vexkorGermanTexts").toBool())
        return;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
    qApp->setProperty("vexkorGermanTexts", true);
}

// Resources of a static library must be registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(vexkor);
}

namespace vexkor {

namespace {

// A window's request for `which` shows `target`.
template <typename Window> void opens(Window* from, ToolWindow which, ToolWindowApi& target) {
    QObject::connect(from, &Window::windowRequested, from, [which, &target](ToolWindow asked) {
        if (asked == which)
            target.showWindow();
    });
}

} // namespace

Program::Program(const StartOptions& options, const QString& fileForThisRun) {
    initResources();
    useProgramStyle();
    useProgramFontEverywhere();
    Prompter* prompter = options.prompter;
    if (!prompter) {
        ownPrompter_ = std::make_unique<QtPrompter>();
        prompter = ownPrompter_.get();
    }
    FileDialogs* dialogs = options.fileDialogs;
    if (!dialogs) {
        ownFileDialogs_ = std::make_unique<QtFileDialogs>();
        dialogs = ownFileDialogs_.get();
    }
    InputBox* inputBox = options.inputBox;
    if (!inputBox) {
        ownInputBox_ = std::make_unique<QtInputBox>();
        inputBox = ownInputBox_.get();
    }
    context_ = std::make_unique<AppContext>(*prompter, *dialogs, *inputBox,
                                            options.clock ? options.clock : systemClock());
    AppContext& ctx = *context_;
    // The program folder comes from the executable's place, never from where it was started;
    // it is the current folder from here on, as every relative file name expects.
    const ProgramFolderPlace place = FindProgramFolder();
    const QStringList failures = LayOutProgramFolder(place);
    QDir::setCurrent(place.dir);
    ProgramState& state = ctx.state;
    ProgramWindows& w = windows_;
    // Each window gets, once, what it uses. The order matters: reading the settings may load
    // the handling file into the main window while only it and the options dialog exist.
    w.main = new TVX(state, ctx.settings, ctx.history, ctx.events, ctx.prompter, ctx.fileDialogs,
                     ctx.clock);
    TVX& main = *w.main;
    state.useHelpDir(helpFolderPath(place));
    if (!failures.isEmpty())
        ctx.prompter.error(failures.join(QStringLiteral("\n\r")));
    // Told before the automatic load, which may read the very file a killed save left.
    for (const QString& message : takeInterruptedWrites(place.dir))
        ctx.prompter.warning(message);
    w.options = new TVX_Optionen(state, ctx.settings, ctx.prompter, ctx.fileDialogs, main);
    opens(w.main, ToolWindow::Options, *w.options);
    w.options->readSettingsAtStart(fileForThisRun);
    w.save = new TVX_Speichern(state, ctx.events, ctx.prompter, ctx.clock, main);
    w.reconcile = new TVX_Abgleichen(state, ctx.events, ctx.history, ctx.prompter, main);
    w.quicktuning = new TVX_Quicktuning(state, ctx.events, ctx.history, ctx.tuningFiles,
                                        ctx.prompter, ctx.clock, main);
    TVX_Quicktuning& manager = *w.quicktuning;
    w.importWindow = new TVX_Import(state, ctx.events, ctx.tuningFiles, ctx.prompter, ctx.clock,
                                    ctx.fileDialogs, manager, w.main);
    w.exportWindow = new TVX_Export(state, ctx.events, ctx.tuningFiles, ctx.prompter,
                                    ctx.fileDialogs, manager, w.main);
    w.about = new TVX_Informationen(w.main);
    w.standard = new TVX_Standard(state, ctx.events, ctx.history, ctx.tuningFiles, ctx.prompter,
                                  manager, main);
    w.compare = new TVX_Vergleichen(state, ctx.events, ctx.history, ctx.tuningFiles, ctx.prompter,
                                    ctx.inputBox, main);
    w.changes = new TVX_Aenderungen(state, ctx.events, ctx.history, main);
    w.fileComparison =
        new TVX_Dateivergleich(state, ctx.events, ctx.history, ctx.prompter, ctx.fileDialogs, main);
    w.several = new TVX_Mehrfach(state, ctx.events, ctx.history, main);
    w.paste = new TVX_Einfuegen(state, ctx.events, ctx.history, main);

    // Who opens whom.
    opens(w.main, ToolWindow::Save, *w.save);
    opens(w.main, ToolWindow::Reconcile, *w.reconcile);
    opens(w.main, ToolWindow::Quicktuning, *w.quicktuning);
    opens(w.main, ToolWindow::About, *w.about);
    opens(w.main, ToolWindow::Compare, *w.compare);
    opens(w.main, ToolWindow::Changes, *w.changes);
    opens(w.main, ToolWindow::FileComparison, *w.fileComparison);
    opens(w.main, ToolWindow::SeveralVehicles, *w.several);
    opens(w.main, ToolWindow::PasteLines, *w.paste);
    opens(w.quicktuning, ToolWindow::Import, *w.importWindow);
    opens(w.quicktuning, ToolWindow::Export, *w.exportWindow);
    opens(w.quicktuning, ToolWindow::Standard, *w.standard);
    opens(w.quicktuning, ToolWindow::Compare, *w.compare);
    opens(w.compare, ToolWindow::Quicktuning, *w.quicktuning);

    // The chart window, loaded with its module on the first request.
    w.distribution =
        new DistributionLoader(state, ctx.events, ctx.history, ctx.prompter, ctx.fileDialogs, main);
    QObject::connect(w.reconcile, &TVX_Abgleichen::distributionRequested, w.distribution,
                     &DistributionLoader::showDistribution);
    QObject::connect(w.reconcile, &TVX_Abgleichen::bandChanged, w.distribution,
                     &DistributionLoader::bandChanged);
}

Program::~Program() {
    // The other windows are children of the main window and go with it.
    delete windows_.main;
}

void leaveProcess(int exitCode) {
    if (const QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard && clipboard->ownsClipboard())
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

std::unique_ptr<Program> StartProgram(const StartOptions& options) {
    return StartProgram(QCoreApplication::arguments(), options);
}

std::unique_ptr<Program> StartProgram(const QStringList& arguments, const StartOptions& options) {
    // Before the program folder becomes the current one.
    QString file = parseCommandLine(arguments).file;
    if (!file.isEmpty())
        file = QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(file)));
    ignoreFileSizeSignal();
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Vexkor"));
    // The desktop entry the window belongs to, for its icon in a Wayland panel.
    QGuiApplication::setDesktopFileName(QStringLiteral("vexkor"));
    // Where Tahoma is missing, a face of about its width keeps the captions in their places.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    installGermanPlatformTexts();
    auto program = std::make_unique<Program>(options, file);
    TVX& main = program->mainWindow();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = main.frameGeometry();
        area.moveCenter(screen->availableGeometry().center());
        main.move(area.topLeft());
    }
    main.show();
    return program;
}

} // namespace vexkor
