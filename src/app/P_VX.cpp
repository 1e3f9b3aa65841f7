#include "app/P_VX.h"

#include "analysis/U_VX_Abgleichen.h"
#include "compare/U_VX_Vergleichen.h"
#include "core/program_folder.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/U_VX_Informationen.h"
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
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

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

Program::Program(const StartOptions& options) {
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
    ProgramWindows& w = windows_;
    Windows& api = ctx.windows;
    // The order matters: the options dialog's creation may load the handling file into
    // the main window, while the windows after it do not exist yet. Each window is known
    // to the others as soon as it exists.
    api.main = w.main = new TVX(ctx);
    ctx.state.HelpDir = helpFolderPath(place);
    if (!failures.isEmpty())
        ctx.prompter.error(failures.join(QStringLiteral("\n\r")));
    api.options = w.options = new TVX_Optionen(ctx, w.main);
    api.save = w.save = new TVX_Speichern(ctx, w.main);
    api.reconcile = w.reconcile = new TVX_Abgleichen(ctx, w.main);
    api.quicktuning = api.tuningManager = w.quicktuning = new TVX_Quicktuning(ctx, w.main);
    api.importWindow = w.importWindow = new TVX_Import(ctx, w.main);
    api.exportWindow = w.exportWindow = new TVX_Export(ctx, w.main);
    api.about = w.about = new TVX_Informationen(ctx, w.main);
    api.standard = w.standard = new TVX_Standard(ctx, w.main);
    api.compare = w.compare = new TVX_Vergleichen(ctx, w.main);
    api.changes = w.changes = new TVX_Aenderungen(ctx, w.main);
}

Program::~Program() {
    // The other windows are children of the main window and go with it.
    delete windows_.main;
}

std::unique_ptr<Program> StartProgram(const StartOptions& options) {
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Vexkor"));
    // The desktop entry the window belongs to, for its icon in a Wayland panel.
    QGuiApplication::setDesktopFileName(QStringLiteral("vexkor"));
    // Where Tahoma is missing, a face of about its width keeps the captions in their places.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    installGermanPlatformTexts();
    auto program = std::make_unique<Program>(options);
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
