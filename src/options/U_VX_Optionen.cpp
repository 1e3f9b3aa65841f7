#include "options/U_VX_Optionen.h"

#include "context/app_context.h"
#include "core/line_file.h"
#include "core/path_ops.h"
#include "core/settings_lines.h"
#include "core/text_codec.h"
#include "handling/handling_load.h"
#include "platform/controls.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "saving/save_logic.h"
#include "saving/save_mode_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {
namespace {

// One mnemonic for both captions of the same button.
const QString kAbsolutize = QStringLiteral("Abso&lutieren");
const QString kRelativize = QStringLiteral("Re&lativieren");

// Radio buttons run their handler only when they become checked.
template <typename Handler>
void onChecked(QRadioButton* button, TVX_Optionen* window, Handler handler) {
    QObject::connect(button, &QRadioButton::toggled, window, [window, handler](bool on) {
        if (on)
            (window->*handler)();
    });
}

template <typename Handler> void onToggled(QCheckBox* box, TVX_Optionen* window, Handler handler) {
    QObject::connect(box, &QCheckBox::toggled, window, [window, handler] { (window->*handler)(); });
}

} // namespace

QString emptyPathMessage() {
    return QStringLiteral("Für diese Aktion muss ein Pfad angegeben werden.");
}

QString disableWarningQuestion() {
    return QStringLiteral("Warnmeldung wirklich deaktivieren?");
}

QString loadNewFileQuestion() {
    return QStringLiteral("Es wurde eventuell eine neue Handling-Datei angegeben. Soll diese "
                          "jetzt ins Programm geladen werden?");
}

QString autoLoadQuestion() {
    return QStringLiteral(
        "Soll die angegebene Handling-Datei beim nächsten Start automatisch geladen werden?");
}

QString readOnlyChoiceMessage(const QString& path) {
    return QStringLiteral("Die Datei '%1' ist schreibgeschützt und kann daher nicht gewählt "
                          "werden.\n\rBitte wählen Sie eine Handling-Datei, in die gespeichert "
                          "werden darf.")
        .arg(QDir::toNativeSeparators(path));
}

TVX_Optionen::TVX_Optionen(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Optionen"));
    setWindowTitle(QStringLiteral("Optionen"));
    useProgramFont(this);
    setFixedSize(420, 418);
    ctx_.windows.options = this;
    useDialogKeys(
        this, [this] { return BB_OK; }, [this] { BB_AClick(); });
    readSettingsAtStart();
}

void TVX_Optionen::ensureControls() {
    if (E_DP)
        return;
    buildControls();
    // Set before they are connected: the lines are already what the controls say.
    setControlsFromLines();
    connectControls();
}

const QStringList& TVX_Optionen::LB_E() const {
    return ctx_.settings.lines();
}

void TVX_Optionen::buildControls() {
    GB_H = new QGroupBox(QStringLiteral(" Handling-Datei "), this);
    GB_H->setObjectName(QStringLiteral("GB_H"));
    GB_H->setGeometry(8, 6, 404, 110);
    L_DP = makeControl<QLabel>(GB_H, "L_DP", QStringLiteral("Dateipfad:"), QRect(10, 24, 62, 20));
    E_DP = new QLineEdit(GB_H);
    E_DP->setObjectName(QStringLiteral("E_DP"));
    E_DP->setGeometry(76, 23, 318, 22);
    E_DP->installEventFilter(this);
    BB_ARP = makeButton(GB_H, "BB_ARP", kAbsolutize, QStringLiteral(":/icons/absolutieren.svg"),
                        QRect(76, 52, 115, 25));
    BB_D = makeButton(GB_H, "BB_D", QStringLiteral("Durchsuchen"),
                      QStringLiteral(":/icons/durchsuchen.svg"), QRect(197, 52, 115, 25));
    CB_AL = makeControl<QCheckBox>(GB_H, "CB_AL", QStringLiteral("Beim Start automatisch laden"),
                                   QRect(10, 84, 380, 20));

    GB_S = new QGroupBox(QStringLiteral(" Speichern "), this);
    GB_S->setObjectName(QStringLiteral("GB_S"));
    GB_S->setGeometry(8, 122, 404, 232);
    RB_AS = makeControl<QRadioButton>(GB_S, "RB_AS", QStringLiteral("Automatisch speichern"),
                                      QRect(10, 20, 380, 20));
    SaveModeLayout layout;
    layout.origin = QPoint(28, 42);
    layout.right = 388;
    layout.fillGapsWidth = 150;
    layout.cleanUpX = 220;
    layout.cleanUpWidth = 115;
    layout.withWarning = true;
    saveMode = new SaveModeControls(GB_S, layout);
    RB_N = makeControl<QRadioButton>(GB_S, "RB_N", QStringLiteral("Jedes Mal nachfragen"),
                                     QRect(10, 206, 380, 20));

    CB_T = makeControl<QCheckBox>(this, "CB_T", QStringLiteral("Titelanimation anzeigen"),
                                  QRect(18, 360, 390, 20));
    BB_OK = makeButton(this, "BB_OK", QStringLiteral("OK"), QStringLiteral(":/icons/ok.svg"),
                       QRect(176, 386, 115, 25));
    BB_A = makeButton(this, "BB_A", QStringLiteral("Abbrechen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect(297, 386, 115, 25));

    makeGroup(this, RB_AS, RB_N);

    // The states before the lines are read.
    RB_N->setChecked(true);
    CB_T->setChecked(true);
    updateEnabledStates();
}

void TVX_Optionen::connectControls() {
    connect(E_DP, &QLineEdit::textChanged, this, &TVX_Optionen::E_DPChange);
    connect(BB_ARP, &QPushButton::clicked, this, &TVX_Optionen::BB_ARPClick);
    connect(BB_D, &QPushButton::clicked, this, &TVX_Optionen::BB_DClick);
    onToggled(CB_AL, this, &TVX_Optionen::CB_ALClick);
    onChecked(RB_AS, this, &TVX_Optionen::RB_ASClick);
    onChecked(saveMode->RB_K, this, &TVX_Optionen::RB_KClick);
    onChecked(saveMode->RB_E, this, &TVX_Optionen::RB_EClick);
    onChecked(saveMode->RB_F, this, &TVX_Optionen::RB_FClick);
    onToggled(saveMode->CB_L, this, &TVX_Optionen::CB_LClick);
    connect(saveMode->BB_C, &QPushButton::clicked, this, &TVX_Optionen::BB_CClick);
    onChecked(saveMode->RB_O, this, &TVX_Optionen::RB_OClick);
    onToggled(saveMode->CB_SK, this, &TVX_Optionen::CB_SKClick);
    onToggled(saveMode->CB_W, this, &TVX_Optionen::CB_WClick);
    onChecked(RB_N, this, &TVX_Optionen::RB_NClick);
    onToggled(CB_T, this, &TVX_Optionen::CB_TClick);
    connect(BB_OK, &QPushButton::clicked, this, &TVX_Optionen::BB_OKClick);
    connect(BB_A, &QPushButton::clicked, this, &TVX_Optionen::BB_AClick);
}

void TVX_Optionen::readSettingsAtStart() {
    ProgramState& s = ctx_.state;
    const QString iniPath = settingsFilePath(s.ProgramDir);
    const bool sampleExists = sampleHandlingFileExists(s.ProgramDir);
    bool readBack = true;
    if (!QFileInfo::exists(iniPath)) {
        ctx_.settings.setLines(defaultSettings(sampleExists));
        const FileResult written = writeLines(iniPath, LB_E());
        if (written.ok) {
            ctx_.prompter.information(settingsCreatedMessage());
        } else {
            // Nothing was created, so nothing is said to be; go on with the defaults, the
            // next "OK" tries to write the file again.
            ctx_.prompter.error(written.error);
            readBack = false;
        }
        if (!isOn(LB_E(), AutoLoad)) {
            ctx_.prompter.information(handlingFileNotLocatedMessage());
            showDialog();
        }
    }
    if (readBack) {
        const LinesResult read = readSettingsFile(iniPath);
        if (!read.ok) {
            ctx_.prompter.error(read.error);
            ctx_.settings.setLines(defaultSettings(sampleExists));
        } else {
            // A hand-edited file may be short or hold junk on a flag line: repair it once.
            const RepairedSettings repaired = repairSettings(read.lines, sampleExists);
            ctx_.settings.setLines(repaired.lines);
            if (repaired.repaired) {
                const FileResult written = writeLines(iniPath, LB_E());
                ctx_.prompter.information(settingsRepairedMessage());
                if (!written.ok)
                    ctx_.prompter.error(written.error);
            }
        }
    }
    if (E_DP)
        setControlsFromLines();
    if (isOn(LB_E(), AutoLoad))
        ctx_.windows.main->loadHandlingFile();
    if (settingLine(LB_E(), TitleAnimation) == QLatin1String("0"))
        ctx_.windows.main->discardTitleAnimation();
    s.OptionsLoaded = true;
}

void TVX_Optionen::setControlsFromLines() {
    CB_AL->setChecked(ctx_.settings.flag(AutoLoad));
    E_DP->setText(ctx_.settings.line(HandlingFile));
    // The lines come in pairs with exactly one on (the reading repairs them), and a radio
    // button can only be switched off by checking its partner.
    (ctx_.settings.flag(SaveAutomatically) ? RB_AS : RB_N)->setChecked(true);
    (ctx_.settings.flag(SaveAsCopy) ? saveMode->RB_K : saveMode->RB_O)->setChecked(true);
    (ctx_.settings.flag(ReplaceOldCopy) ? saveMode->RB_E : saveMode->RB_F)->setChecked(true);
    saveMode->CB_L->setChecked(ctx_.settings.flag(FillGaps));
    saveMode->CB_SK->setChecked(ctx_.settings.flag(WithoutBackup));
    saveMode->CB_W->setChecked(ctx_.settings.flag(IgnoreWarning));
    CB_T->setChecked(ctx_.settings.flag(TitleAnimation));
    updateEnabledStates();
}

void TVX_Optionen::updateEnabledStates() {
    saveMode->updateEnabledStates(RB_AS->isChecked());
}

void TVX_Optionen::setLine(int line, const QString& text) {
    ctx_.settings.setLine(line, text);
}

void TVX_Optionen::setFlagLine(int line, bool on) {
    ctx_.settings.setFlag(line, on);
}

void TVX_Optionen::E_DPChange() {
    setLine(HandlingFile, E_DP->text());
    // The file loaded last, not the new text: saving into the original needs it still there.
    ProgramState& s = ctx_.state;
    s.FileLoaded = isHandlingFilePath(s.HandlingPath, s.ProgramDir);
}

bool TVX_Optionen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E_DP && event->type() == QEvent::MouseButtonDblClick) {
        E_DPDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TVX_Optionen::E_DPDblClick() {
    BB_D->setFocus();
    BB_DClick();
}

void TVX_Optionen::BB_ARPClick() {
    if (E_DP->text().isEmpty()) {
        ctx_.prompter.error(emptyPathMessage());
        return;
    }
    const QString& programDir = ctx_.state.ProgramDir;
    if (BB_ARP->text() == kRelativize) {
        E_DP->setText(MakePathRelative(E_DP->text(), programDir, nativePathStyle()));
        BB_ARP->setText(kAbsolutize);
    } else {
        E_DP->setText(MakePathAbsolute(E_DP->text(), programDir, nativePathStyle()));
        BB_ARP->setText(kRelativize);
    }
}

void TVX_Optionen::BB_DClick() {
    const ProgramState& s = ctx_.state;
    const QString text = E_DP->text();
    const QString old = MakePathAbsolute(text, s.ProgramDir, nativePathStyle());

    FileDialogRequest request;
    request.title = QStringLiteral("Handling-Datei wählen");
    request.filter = QStringLiteral("GTA:SA-Handling-Datei (handling.cfg) (*handling.cfg)");
    request.defaultSuffix = QStringLiteral("cfg");
    request.mustExist = true;
    request.hidePattern = true; // shown as "GTA:SA-Handling-Datei (handling.cfg)"
    // Line 1 may use either separator, so "data/handling.cfg" starts in "data" too.
    const qsizetype lastSeparator =
        std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    if (lastSeparator >= 0) {
        const QString folder = resolvePath(text.left(lastSeparator + 1), s.ProgramDir);
        if (QFileInfo(folder).isDir())
            request.startFolder = QDir::toNativeSeparators(folder);
    }
    const std::optional<QString> chosen = ctx_.fileDialogs.openFile(this, request);
    QDir::setCurrent(s.ProgramDir);
    if (!chosen)
        return;
    // optionen.ini is Windows-1252: such a path would come back with "?" and fail on the
    // next start.
    if (!fitsCp1252(*chosen)) {
        ctx_.prompter.error(pathNotStorableMessage(*chosen));
        return;
    }
    const QFileInfo info(*chosen);
    if (info.isFile() && isReadOnlyFile(*chosen)) {
        ctx_.prompter.error(readOnlyChoiceMessage(*chosen));
        return;
    }
    E_DP->setText(*chosen);
    BB_ARP->setText(kRelativize);
    if (*chosen != old)
        NewFileChosen = true;
}

void TVX_Optionen::CB_ALClick() {
    setFlagLine(AutoLoad, CB_AL->isChecked());
    updateEnabledStates();
}

void TVX_Optionen::RB_ASClick() {
    setLine(SaveAutomatically, QStringLiteral("1"));
    setLine(AskEachTime, QStringLiteral("0"));
    updateEnabledStates();
}

void TVX_Optionen::RB_KClick() {
    setLine(SaveAsCopy, QStringLiteral("1"));
    setLine(SaveIntoOriginal, QStringLiteral("0"));
    updateEnabledStates();
}

void TVX_Optionen::RB_EClick() {
    setLine(ReplaceOldCopy, QStringLiteral("1"));
    setLine(ConsecutiveCopies, QStringLiteral("0"));
    updateEnabledStates();
}

void TVX_Optionen::RB_FClick() {
    setLine(ConsecutiveCopies, QStringLiteral("1"));
    setLine(ReplaceOldCopy, QStringLiteral("0"));
    updateEnabledStates();
}

void TVX_Optionen::CB_LClick() {
    setFlagLine(FillGaps, saveMode->CB_L->isChecked());
    updateEnabledStates();
}

void TVX_Optionen::BB_CClick() {
    const FileResult result = CleanUpCopies(ctx_.state);
    if (!result.ok)
        ctx_.prompter.error(result.error);
}

void TVX_Optionen::RB_OClick() {
    setLine(SaveIntoOriginal, QStringLiteral("1"));
    setLine(SaveAsCopy, QStringLiteral("0"));
    updateEnabledStates();
}

void TVX_Optionen::CB_SKClick() {
    setFlagLine(WithoutBackup, saveMode->CB_SK->isChecked());
    updateEnabledStates();
}

void TVX_Optionen::CB_WClick() {
    if (!saveMode->CB_W->isChecked()) {
        setLine(IgnoreWarning, QStringLiteral("0"));
    } else if (!ctx_.settings.flag(IgnoreWarning)) {
        const Button answer =
            ctx_.prompter.question(BoxKind::Warning, disableWarningQuestion(),
                                   Button::Yes | Button::No, Button::No, Button::No);
        if (answer == Button::Yes)
            setLine(IgnoreWarning, QStringLiteral("1"));
        else
            saveMode->CB_W->setChecked(false); // runs this handler again, which writes "0"
    }
    updateEnabledStates();
}

void TVX_Optionen::RB_NClick() {
    setLine(AskEachTime, QStringLiteral("1"));
    setLine(SaveAutomatically, QStringLiteral("0"));
    updateEnabledStates();
}

void TVX_Optionen::CB_TClick() {
    setFlagLine(TitleAnimation, CB_T->isChecked());
    updateEnabledStates();
}

void TVX_Optionen::BB_OKClick() {
    ProgramState& s = ctx_.state;
    // A typed path the settings file cannot hold is not written; the dialog stays open.
    if (!fitsCp1252(E_DP->text())) {
        ctx_.prompter.error(pathNotStorableMessage(E_DP->text()));
        return;
    }
    setLine(PathMode,
            BB_ARP->text() == kRelativize ? QStringLiteral("Abs") : QStringLiteral("Rel"));
    if (isHandlingFilePath(E_DP->text(), s.ProgramDir)) {
        MainWindowApi* main = ctx_.windows.main;
        // Nothing loaded yet: load without asking; a new file: only when the user agrees.
        if (main->vehicleCount() == 0 ||
            (NewFileChosen &&
             ctx_.prompter.question(BoxKind::Confirmation, loadNewFileQuestion(),
                                    Button::Yes | Button::No, Button::No) == Button::Yes)) {
            main->loadHandlingFile();
        }
        if (!ctx_.settings.flag(AutoLoad) &&
            ctx_.prompter.question(BoxKind::Confirmation, autoLoadQuestion(),
                                   Button::Yes | Button::No, Button::No) == Button::Yes) {
            setLine(AutoLoad, QStringLiteral("1"));
            CB_AL->setChecked(true);
        }
    } else {
        setLine(AutoLoad, QStringLiteral("0"));
        CB_AL->setChecked(false);
    }
    // The settings stay in force either way; a failed write is only reported.
    const FileResult written = writeLines(settingsFilePath(s.ProgramDir), LB_E());
    if (!written.ok)
        ctx_.prompter.error(written.error);
    hide();
}

void TVX_Optionen::BB_AClick() {
    const QString iniPath = settingsFilePath(ctx_.state.ProgramDir);
    const LinesResult read = readSettingsFile(iniPath);
    if (!read.ok) {
        // Nothing to go back to: the settings stay as they are.
        ctx_.prompter.error(read.error);
    } else {
        const RepairedSettings repaired =
            repairSettings(read.lines, sampleHandlingFileExists(ctx_.state.ProgramDir));
        ctx_.settings.setLines(repaired.lines);
        if (repaired.repaired)
            ctx_.prompter.information(settingsRepairedMessage());
    }
    setControlsFromLines();
    hide();
}

void TVX_Optionen::showDialog() {
    // Already open: to the front as it is, so a browse choice made in it is kept.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    ensureControls();
    BB_ARP->setText(ctx_.settings.line(PathMode) == QLatin1String("Rel") ? kAbsolutize
                                                                         : kRelativize);
    NewFileChosen = false;
    showCentredOn(this, ctx_.mainWidget());
}

void TVX_Optionen::closeEvent(QCloseEvent* event) {
    refuseWindowManagerClose(event);
}

} // namespace vexkor
