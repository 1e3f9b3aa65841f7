/*
 * Builds the main window for editing a handling file and ties its controls to the shared program
 * state, the value history and the file functions. Loading goes through load(), which reads the
 * document, refills the vehicle box, shows the first vehicle and then tells the other windows. The
 * index of the vehicle box is the vehicle number used throughout. Two tab bars choose what
 * ShowCurrentPanel puts into the value area, and pages are built when first needed. Tool windows
 * are requested by signal, and a close with unsaved values may first run a save.
 */
#include "main_window/U_VX.h"

#include "context/undo_keys.h"
#include "core/path_ops.h"
#include "core/prompter.h"
#include "core/recent_files.h"
#include "core/settings.h"
#include "core/settings_lines.h"
#include "handling/document_events.h"
#include "handling/field_catalogue.h"
#include "handling/handling_load.h"
#include "handling/help_entries.h"
#include "handling/line_transfer.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "main_window/U_VX_Animationsgruppen.h"
#include "main_window/details_page.h"
#include "main_window/help_panel.h"
#include "main_window/sonderdaten_page.h"
#include "main_window/value_editors.h"
#include "main_window/value_menu.h"
#include "main_window/vehicle_names.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/long_work.h"
#include "platform/program_style.h"
#include "platform/search_box.h"
#include "platform/svg_picture.h"
#include "platform/window_keys.h"
#include "saving/U_VX_Speichern.h"
#include "saving/save_logic.h"
#include "tuning_files/standard_offer.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <utility>

namespace vexkor {
namespace {

// Reading, splitting and listing a file, per byte of it.
constexpr WorkPace kLoadPace{8.0};

const QString kCloseQuestion =
    QStringLiteral("Sie haben Werte verändert und diese Änderungen noch nicht gespeichert.\n\r"
                   "Möchten Sie speichern, bevor Sie Vexkor schließen?");

// The one local file a drag carries; empty when it carries none or several.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    // A single URL that is not a local file, such as a web link, also gives an empty result, so
    // the window refuses the drag just as it refuses several files.
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString();
}

QString handlingFileFilter() {
    return QStringLiteral("GTA:SA-Handling-Datei (handling.cfg) (*handling.cfg)");
}

// The pages get the same place inside the group box and lie on top of each other, so
// ShowCurrentPanel has to hide the rest before it shows one.
QWidget* makePage(QWidget* parent, const char* name) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    page->setGeometry(6, 16, 353, 333);
    return page;
}

} // namespace

// The state is reset before any control exists, because buildControls hands it to the name model,
// the menus and the pages. The title panel comes last, since it has to lie above the finished
// controls.
TVX::TVX(ProgramState& state, Settings& settings, ValueHistory& history, DocumentEvents& events,
         Prompter& prompter, FileDialogs& fileDialogs, Clock clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      state_(state), settings_(settings), history_(history), events_(events), prompter_(prompter),
      fileDialogs_(fileDialogs), clock_(std::move(clock)) {
    // FormCreate: the globals start as at every program start.
    ProgramState& s = state_;
    s.resetForStart(QDir::currentPath());

    setObjectName(QStringLiteral("TVX"));
    setWindowTitle(QStringLiteral("Vexkor"));
    setFixedSize(465, 446);
    useProgramLook(this, QColor(0xF0, 0xF0, 0xF0));
    setAcceptDrops(true);
    // With an interval of 0 the single shot fires as soon as control is back in the event loop,
    // that is, after dropEvent has returned.
    dropTimer_ = new QTimer(this);
    dropTimer_->setSingleShot(true);
    dropTimer_->setInterval(0);
    connect(dropTimer_, &QTimer::timeout, this, &TVX::openDroppedFile);

    buildControls();
    buildTitlePanel();
}

TVX::~TVX() = default;

// The order matters: controls first, then the page objects that take them as parents, then the
// connections, and at the end the steps that walk over the existing children. A control added
// after those last steps is missed by them unless they run again.
void TVX::buildControls() {
    BB_L = makeButton(this, "BB_L", QStringLiteral("Laden"), QStringLiteral(":/icons/laden.svg"),
                      QRect(5, 5, 71, 25));
    // The arrow half of a split button: the same place, the other ways to a file.
    BB_LM = new QToolButton(this);
    BB_LM->setObjectName(QStringLiteral("BB_LM"));
    BB_LM->setGeometry(76, 5, 15, 25);
    BB_LM->setArrowType(Qt::DownArrow);
    BB_LM->setAccessibleName(QStringLiteral("Weitere Dateien"));
    BB_LM->setToolTip(QStringLiteral("Öffnen, zuletzt geöffnete Dateien, Speichern unter"));
    M_L = new QMenu(BB_LM);
    M_L->setObjectName(QStringLiteral("M_L"));
    connect(M_L, &QMenu::aboutToShow, this, &TVX::fillFileMenu);
    // Under both halves, as a split button's menu opens; not the button's own menu, which
    // would draw a second arrow.
    connect(BB_LM, &QToolButton::clicked, this,
            [this] { M_L->popup(BB_L->mapToGlobal(QPoint(0, BB_L->height()))); });
    BB_L->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the button opens the same menu at the pointer; the position arrives in the
    // button's own coordinates and has to be mapped to the screen.
    connect(BB_L, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { M_L->popup(BB_L->mapToGlobal(at)); });
    BB_S = makeButton(this, "BB_S", QStringLiteral("Speichern"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(95, 5, 86, 25));
    CB_A = new QComboBox(this);
    CB_A->setObjectName(QStringLiteral("CB_A"));
    CB_A->setGeometry(185, 6, 182, 23);
    CB_A->setMaxVisibleItems(15);
    // The Fusion style opens the list screen-high otherwise, whatever the maximum says.
    useListPopup(CB_A);
    // Width from the box, not from the items: a huge file must not stall the layout.
    CB_A->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    names_ = new VehicleNameModel(state_, this);
    showVehicleNames(CB_A, names_);
    // The vehicle box, the search box and the value area stay disabled until load() reaches its
    // Loaded case. Disabling the group box also disables the pages inside it.
    CB_A->setEnabled(false);
    E_S = new SearchBox(QStringLiteral("Suche"), this);
    E_S->setObjectName(QStringLiteral("E_S"));
    E_S->setGeometry(370, 6, 91, 23);
    E_S->setMaxLength(14);
    E_S->setEnabled(false);

    TS_W = new QTabBar(this);
    TS_W->setObjectName(QStringLiteral("TS_W"));
    // The order of the tabs is fixed by the code that uses their numbers: 0 to 2 are the value
    // pages, 3 the details, 4 the special data. ShowCurrentPanel, editVehicleValue and setVisible
    // rely on it.
    TS_W->addTab(QStringLiteral(" Werte 1 "));
    TS_W->addTab(QStringLiteral(" Werte 2 "));
    TS_W->addTab(QStringLiteral(" Werte 3 "));
    TS_W->addTab(QStringLiteral("Details"));
    TS_W->addTab(QStringLiteral("Sonderdaten"));
    TS_W->setDrawBase(false);
    TS_W->setGeometry(5, 35, 360, 22);

    GB_D = new QGroupBox(QStringLiteral(" "), this);
    GB_D->setObjectName(QStringLiteral("GB_D"));
    GB_D->setGeometry(5, 57, 362, 355);
    GB_D->setEnabled(false);
    P_T_W1 = makePage(GB_D, "P_T_W1");
    P_T_W2 = makePage(GB_D, "P_T_W2");
    P_T_W3 = makePage(GB_D, "P_T_W3");
    P_W4 = makePage(GB_D, "P_W4");
    P_W5 = makePage(GB_D, "P_W5");
    P_H = makePage(GB_D, "P_H");
    P_T_W2->hide();
    P_T_W3->hide();
    P_W4->hide();
    P_W5->hide();
    P_H->hide();

    TS_TH = new QTabBar(this);
    TS_TH->setObjectName(QStringLiteral("TS_TH"));
    TS_TH->setShape(QTabBar::RoundedSouth);
    // Index 0 is the editing mode and index 1 the help; editVehicleValue and showHelpForFocus
    // switch to them by number.
    TS_TH->addTab(QStringLiteral(" Tuning "));
    TS_TH->addTab(QStringLiteral("   Hilfe   "));
    TS_TH->setDrawBase(false);
    TS_TH->setGeometry(5, 414, 200, 24);

    BB_A = makeButton(this, "BB_A", QStringLiteral("Abgleichen"),
                      QStringLiteral(":/icons/abgleichen.svg"), QRect(370, 62, 91, 25));
    BB_Q = makeButton(this, "BB_Q", QStringLiteral("Quicktuning"),
                      QStringLiteral(":/icons/quicktuning.svg"), QRect(370, 92, 91, 25));
    BB_V = makeButton(this, "BB_V", QStringLiteral("Vergleichen"),
                      QStringLiteral(":/icons/vergleichen.svg"), QRect(370, 122, 91, 25));
    BB_I = makeButton(this, "BB_I", QStringLiteral("Informationen"),
                      QStringLiteral(":/icons/informationen.svg"), QRect(370, 357, 91, 25));
    BB_O = makeButton(this, "BB_O", QStringLiteral("Optionen"),
                      QStringLiteral(":/icons/optionen.svg"), QRect(370, 387, 91, 25));

    BB_AE = makeButton(this, "BB_AE", QStringLiteral("Änderungen"),
                       QStringLiteral(":/icons/aenderungen.svg"), QRect(370, 167, 91, 25));
    BB_RG = makeButton(this, "BB_RG", QString(), QStringLiteral(":/icons/rueckgaengig.svg"),
                       QRect(370, 197, 44, 25));
    BB_WH = makeButton(this, "BB_WH", QString(), QStringLiteral(":/icons/wiederholen.svg"),
                       QRect(417, 197, 44, 25));
    BB_DV = makeButton(this, "BB_DV", QStringLiteral("&Dateien …"),
                       QStringLiteral(":/icons/vergleichen.svg"), QRect(370, 227, 91, 25));
    BB_DV->setToolTip(QStringLiteral("Dateien vergleichen: die geladene Datei mit einer anderen, "
                                     "einer Sicherungskopie oder der Originaldatei"));
    BB_DV->setAccessibleName(QStringLiteral("Dateien vergleichen"));
    BB_MF = makeButton(this, "BB_MF", QStringLiteral("&Mehrere …"),
                       QStringLiteral(":/icons/mehrere.svg"), QRect(370, 257, 91, 25));
    BB_MF->setToolTip(QStringLiteral("Mehrere Fahrzeuge ändern (Strg+M)"));
    BB_RG->setAccessibleName(QStringLiteral("Rückgängig"));
    BB_WH->setAccessibleName(QStringLiteral("Wiederholen"));
    addUndoKeys(this, history_);
    GB_D->setContextMenuPolicy(Qt::CustomContextMenu);

    ValueMenu::LineActions lines;
    lines.copyLine = [this](int vehicle) { copyVehicleLine(vehicle); };
    lines.pasteLines = [this] { pasteHandlingLines(); };
    valueMenu_ = new ValueMenu(
        history_, state_.doc, [this] { return currentVehicle(); }, std::move(lines), this);
    valueMenu_->addEntries([this](QMenu& menu, const ValueCell&) {
        menu.addSeparator();
        QAction* list = menu.addAction(BB_AE->icon(), QStringLiteral("Änderungen …"));
        list->setObjectName(QStringLiteral("changes"));
        connect(list, &QAction::triggered, this, &TVX::BB_AEClick);
    });
    // The page objects receive a function instead of a number, so the vehicle is read from the box
    // at the moment of the call and cannot go stale after a change of selection.
    editors_ = new ValueEditors(
        state_, history_, prompter_, [this] { return currentVehicle(); }, P_T_W1, P_T_W2, P_T_W3,
        this);
    details_ = new DetailsPage(
        state_, history_, prompter_, [this] { return currentVehicle(); }, P_W4, this);
    special_ = new SpecialPage(
        state_, history_, prompter_, [this] { return currentVehicle(); }, P_W5, this);
    connect(details_, &DetailsPage::groupsRequested, this, &TVX::showAnimGroups);

    connect(BB_L, &QPushButton::clicked, this, &TVX::BB_LClick);
    connect(BB_S, &QPushButton::clicked, this, &TVX::BB_SClick);
    connect(BB_A, &QPushButton::clicked, this, &TVX::BB_AClick);
    connect(BB_Q, &QPushButton::clicked, this, &TVX::BB_QClick);
    connect(BB_V, &QPushButton::clicked, this, &TVX::BB_VClick);
    connect(BB_I, &QPushButton::clicked, this, &TVX::BB_IClick);
    connect(BB_O, &QPushButton::clicked, this, &TVX::BB_OClick);
    connect(BB_DV, &QPushButton::clicked, this, &TVX::BB_DVClick);
    // Qt emits activated when the user picks an entry, not when code calls setCurrentIndex. Code
    // that moves the box itself must therefore call ShowVehicle as well, as selectVehicle,
    // E_SChange and load() do.
    connect(CB_A, &QComboBox::activated, this, &TVX::CB_AChange);
    connect(E_S, &QLineEdit::textChanged, this, &TVX::E_SChange);
    connect(E_S, &SearchBox::clicked, this, &TVX::E_SClick);
    connect(E_S, &SearchBox::doubleClicked, this, &TVX::E_SDblClick);
    connect(E_S, &SearchBox::left, this, &TVX::E_SExit);
    // Connected after the tabs were added: the first tab put into an empty bar already emits
    // currentChanged, and the handler would then reach for pages that do not exist yet.
    connect(TS_W, &QTabBar::currentChanged, this, &TVX::TS_WChange);
    connect(TS_TH, &QTabBar::currentChanged, this, &TVX::TS_THChange);
    connect(BB_AE, &QPushButton::clicked, this, &TVX::BB_AEClick);
    connect(BB_MF, &QPushButton::clicked, this, &TVX::BB_MFClick);
    connect(BB_RG, &QPushButton::clicked, &history_, &ValueHistory::undo);
    connect(BB_WH, &QPushButton::clicked, &history_, &ValueHistory::redo);
    // The null pointer stands for no particular value control: this menu belongs to the area
    // around the editors, while installValueMenus serves the editors themselves.
    connect(GB_D, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { valueMenu_->open(nullptr, GB_D, at); });
    connect(&events_, &DocumentEvents::vehicleAdded, this, &TVX::vehicleAdded);
    connect(&events_, &DocumentEvents::vehicleRemoved, this, &TVX::vehicleRemoved);
    connect(&history_, &ValueHistory::stepApplied, this, &TVX::showUndoneStep);
    connect(&history_, &ValueHistory::changed, this, &TVX::followHistory);
    // Called once by hand, as no signal has come yet to set the two buttons and their tips to the
    // state of the history.
    followHistory();

    // The keys act as the buttons do, so a disabled button does not answer either.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, BB_S,
            &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, BB_L,
            &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this),
            &QShortcut::activated, this, &TVX::openWithDialog);
    // Opening by dialog and saving a copy have no button whose state could block the key, so
    // saveCopyWithDialog checks for a loaded document itself.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this),
            &QShortcut::activated, this, &TVX::saveCopyWithDialog);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TVX::showHelpForFocus);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this), &QShortcut::activated, BB_MF,
            &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this),
            &QShortcut::activated, this, [this] { copyVehicleLine(currentVehicle()); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this),
            &QShortcut::activated, this, &TVX::pasteHandlingLines);
    giveMnemonics(this);
    useReadingOrder(this);
    leaveDropsToWindow();
}

// A line edit accepts drops by itself and would insert a dragged file's address as text. With that
// switched off the drag passes up to the window, which loads the file. The search reaches nested
// children but finds just those that exist now, so ShowCurrentPanel repeats the call after
// building a page.
void TVX::leaveDropsToWindow() {
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
}

// Runs each time the menu is about to show, so the list follows the stored recent files and the
// save entry follows the document. Clearing deletes the menu's old actions, and their connections
// go with them.
void TVX::fillFileMenu() {
    M_L->clear();
    // Qt shows the text after the tab character in the shortcut column. It is display only; the
    // key itself is the QShortcut made in buildControls.
    QAction* open = M_L->addAction(BB_L->icon(), QStringLiteral("Öffnen …\tStrg+Umschalt+O"));
    connect(open, &QAction::triggered, this, &TVX::openWithDialog);
    M_L->addSection(QStringLiteral("Zuletzt geöffnet"));
    const QStringList recent = readRecentFiles(state_.ProgramDir());
    if (recent.isEmpty())
        M_L->addAction(QStringLiteral("(noch keine)"))->setEnabled(false);
    const QFontMetrics metrics(M_L->font());
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString& path = recent.at(i);
        // A long path keeps its start and its file name; the tip shows it whole.
        QString shown = metrics.elidedText(path, Qt::ElideMiddle, 420);
        // A single ampersand would be swallowed as a mnemonic mark, so A&B becomes A&&B and shows
        // as A&B. Doubling comes after the shortening, which could otherwise cut a pair apart and
        // would measure the extra character.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first entry reads "&1", two spaces and the path, so the digit opens it. The path is
        // filled in last, so a percent sign followed by a digit in a folder name is not mistaken
        // for a place marker.
        QAction* entry = M_L->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(shown));
        entry->setToolTip(path);
        entry->setData(path);
        // The lambda keeps its own copy of the path, because the list it comes from is gone when
        // this function returns, long before the user clicks.
        connect(entry, &QAction::triggered, this, [this, path] { openHandlingFile(path); });
    }
    M_L->setToolTipsVisible(true);
    M_L->addSeparator();
    QAction* saveAs =
        M_L->addAction(BB_S->icon(), QStringLiteral("Speichern unter …\tStrg+Umschalt+S"));
    saveAs->setEnabled(!state_.doc.LB_D.isEmpty());
    connect(saveAs, &QAction::triggered, this, &TVX::saveCopyWithDialog);
}

// The start folder is looked for in two steps: the loaded file's folder, then that of the newest
// recent file. If neither gives an existing folder, the request goes out without one. A chosen
// file takes the same way as a dropped or recent one, through openHandlingFile.
void TVX::openWithDialog() {
    FileDialogRequest request;
    request.title = QStringLiteral("Handling-Datei öffnen");
    request.filter = handlingFileFilter();
    request.mustExist = true;
    request.hidePattern = true;
    // Beside the file in the editor, or the one opened last.
    QString near =
        state_.FileLoaded() ? resolvePath(state_.HandlingPath(), state_.ProgramDir()) : QString();
    if (near.isEmpty()) {
        const QStringList recent = readRecentFiles(state_.ProgramDir());
        if (!recent.isEmpty())
            near = recent.constFirst();
    }
    if (!near.isEmpty() && QFileInfo(near).absoluteDir().exists())
        request.startFolder = QDir::toNativeSeparators(QFileInfo(near).absolutePath());
    const std::optional<QString> chosen = fileDialogs_.openFile(this, request);
    // A system file dialog can change the working folder of the process. It is set back before the
    // answer is looked at, so cancelling restores it too.
    QDir::setCurrent(state_.ProgramDir());
    if (chosen)
        openHandlingFile(*chosen);
}

void TVX::saveCopyWithDialog() {
    // The menu entry is disabled without a document, but the key still gets here.
    if (state_.doc.LB_D.isEmpty()) {
        prompter_.error(nothingLoadedMessage());
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Kopie der Handling-Datei speichern unter");
    request.filter = handlingFileFilter();
    request.defaultSuffix = QStringLiteral("cfg");
    request.mustExist = false;
    request.hidePattern = true;
    const QString folder = lastCopyFolder_.isEmpty() ? QDir::homePath() : lastCopyFolder_;
    // Despite the field's name this is a folder together with a suggested file name: with the last
    // copy in D:/mods the dialog is offered handling.cfg in that folder. Before the first copy of
    // a run the home folder is used.
    request.startFolder =
        QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("handling.cfg")));
    const std::optional<QString> chosen = fileDialogs_.saveFile(this, request);
    QDir::setCurrent(state_.ProgramDir());
    if (!chosen)
        return;
    const QString target = resolvePath(*chosen, state_.ProgramDir());
    // Remembered before the writing, so the next dialog starts in the chosen folder even if this
    // copy does not succeed.
    lastCopyFolder_ = QFileInfo(target).absolutePath();
    // The wait must live as long as the writing, since SaveCopyAs reports through what it hands
    // out; it ends with the function.
    SaveWait wait(this, state_, SaveInto::Copy);
    SaveCopyAs(state_, target, prompter_, wait.writing());
}

void TVX::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TVX::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TVX::dropEvent(QDropEvent* event) {
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag's source waits until the drop returns; the load's boxes come after it.
    droppedFile_ = file;
    dropTimer_->start();
}

void TVX::openDroppedFile() {
    // The member is emptied as the path is taken out, so a further run of the timer finds nothing
    // and returns, and one drop loads its file once.
    const QString file = std::exchange(droppedFile_, QString());
    if (file.isEmpty())
        return;
    activateWindow();
    openHandlingFile(file);
}

// The three page objects are asked in turn which column the focused control edits, with a negative
// answer meaning none. This has to happen before the tab changes, because switching to the help
// hides the page and takes the focus away from the control.
void TVX::showHelpForFocus() {
    int column = editors_->columnOf(focusWidget());
    if (column < 0)
        column = details_->columnOf(focusWidget());
    if (column < 0)
        column = special_->columnOf(focusWidget());
    if (TS_TH->currentIndex() != 1)
        TS_TH->setCurrentIndex(1);
    // Without a column the help tab is open all the same, with whatever entry it already shows or
    // ShowCurrentPanel has preselected.
    if (column < 0)
        return;
    // A boat's line reads some columns with a meaning of its own, and so does its help.
    const int vehicle = currentVehicle();
    // Only columns of the handling line are translated for boats; those from kColumnCount on pass
    // unchanged. The row test comes before the section test and covers the index -1 of an empty
    // box.
    column = helpFileOf(column, column < kColumnCount && state_.doc.hasRow(vehicle) &&
                                    state_.doc.hasSection(vehicle, RecordKind::Boat));
    HelpPanel* help = helpPanel();
    help->CB_H->setCurrentIndex(column);
    help->ShowHelpEntry(column);
}

void TVX::followHistory() {
    const ValueHistory& h = history_;
    BB_RG->setEnabled(h.canUndo());
    BB_WH->setEnabled(h.canRedo());
    BB_RG->setToolTip(h.canUndo() ? QStringLiteral("Rückgängig: %1 (Strg+Z)").arg(h.undoText())
                                  : QStringLiteral("Rückgängig (Strg+Z)"));
    BB_WH->setToolTip(h.canRedo() ? QStringLiteral("Wiederholen: %1 (Strg+Y)").arg(h.redoText())
                                  : QStringLiteral("Wiederholen (Strg+Y)"));
}

// Controls that already have a menu are skipped, so running over a page again does no harm. A
// control that none of the three page objects knows, such as a label, gets no menu of its own.
void TVX::installValueMenus(QWidget* page) {
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (valueMenu_->installed(w))
            continue;
        int column = editors_->columnOf(w);
        if (column < 0)
            column = details_->columnOf(w);
        if (column < 0)
            column = special_->columnOf(w);
        // The details' tab bar names a column for the help, but edits none.
        if (column >= 0 && !qobject_cast<QTabBar*>(w))
            valueMenu_->install(w, column);
    }
}

void TVX::pasteHandlingLines() {
    showWindowIfLoaded(ToolWindow::PasteLines);
}

void TVX::addValueMenuEntries(ValueMenuEntries entries) {
    valueMenu_->addEntries(std::move(entries));
}

void TVX::copyVehicleLine(int vehicle) {
    // The key can be pressed with no file loaded; the box then gives -1, which has no row, and the
    // clipboard keeps its content.
    if (!state_.doc.hasRow(vehicle))
        return;
    QGuiApplication::clipboard()->setText(vehicleLinesText(state_.doc, vehicle));
}

// Brings the result of an undo or redo into view with as little movement as possible. If the step
// touched vehicles 3, 7 and 12 and 7 is selected, 7 stays and is refilled; with 5 selected the
// window goes to 3. A negative column means the step names no single value, so no page is opened
// for it.
void TVX::showUndoneStep() {
    const QVector<int>& vehicles = history_.appliedVehicles();
    if (vehicles.isEmpty())
        return;
    const int current = currentVehicle();
    const int column = history_.appliedColumn();
    // The binary search needs the applied vehicles in ascending order; in an unsorted list it
    // could miss the selected one and jump away from it.
    if (std::binary_search(vehicles.cbegin(), vehicles.cend(), current)) {
        ShowVehicle(current);
        if (column >= 0)
            editVehicleValue(current, column);
    } else if (column >= 0) {
        editVehicleValue(vehicles.front(), column);
    } else {
        selectVehicle(vehicles.front());
    }
}

void TVX::BB_AEClick() {
    showWindowIfLoaded(ToolWindow::Changes);
}

void TVX::BB_MFClick() {
    showWindowIfLoaded(ToolWindow::SeveralVehicles);
}

void TVX::buildTitlePanel() {
    P_B = new QWidget(this);
    P_B->setObjectName(QStringLiteral("P_B"));
    P_B->setAutoFillBackground(true);
    P_B->setGeometry(0, 0, width(), height());
    I = new SvgPicture(QStringLiteral(":/artwork/title.svg"), P_B);
    I->setObjectName(QStringLiteral("I"));
    I->setGeometry(5, 5, width() - 10, height() - 10);
    P_B->raise();

    T_B = new QTimer(this);
    T_B->setObjectName(QStringLiteral("T_B"));
    // The first tick comes after 1.5 seconds, the least time the title picture stands; T_BTimer
    // shortens the interval from there.
    T_B->setInterval(1500);
    connect(T_B, &QTimer::timeout, this, &TVX::T_BTimer);
    T_B->start();
}

void TVX::setVisible(bool visible) {
    // The page shown first is built as the window first shows, after the automatic load:
    // its editors are made once, holding the first vehicle already, in the value area as
    // the load left it, instead of being made empty and disabled and then filled.
    if (visible && ModeTab_ == 0 && ValuePage_ < 3 && !editors_->pageBuilt(ValuePage_ + 1))
        ShowCurrentPanel();
    QWidget::setVisible(visible);
}

void TVX::showEvent(QShowEvent* event) {
    // FormShow: the title panel covers every other control.
    if (P_B) {
        P_B->setGeometry(0, 0, width(), height());
        P_B->raise();
    }
    QWidget::showEvent(event);
}

// Both pointers are cleared, so a second call does nothing. The timer is deleted later rather than
// at once, because this function is also reached from the timer's own signal. The picture is a
// child of the panel and goes with it, which is why its pointer is cleared without a delete.
void TVX::discardTitleAnimation() {
    if (T_B) {
        T_B->stop();
        T_B->deleteLater();
        T_B = nullptr;
    }
    if (P_B) {
        delete P_B;
        P_B = nullptr;
        I = nullptr;
    }
}

// Runs the title in phases, told apart by what is still visible. Until the options are loaded the
// ticks pass without effect. Then the picture is hidden, and 300 ms later the empty panel starts
// to slide right, one move every 20 ms. With the animation switched off, the first tick that
// counts removes everything.
void TVX::T_BTimer() {
    if (!OptionsLoaded_ || !T_B)
        return;
    if (!settings_.flag(TitleAnimation)) {
        discardTitleAnimation();
        return;
    }
    if (I && I->isVisible()) {
        I->hide();
        T_B->setInterval(300);
        return;
    }
    T_B->setInterval(20);
    if (P_B) {
        // The step grows by one per tick, so the panel speeds up: starting from x 0 with step k it
        // stands at k, then 2k+1, then 3k+3.
        P_B->move(P_B->x() + SlideStep_, P_B->y());
        ++SlideStep_;
        // The window is 465 wide, so beyond 500 the panel is fully out of sight and can be deleted
        // unnoticed.
        if (P_B->x() > 500)
            discardTitleAnimation();
    }
}

// Gives -1 while the box is empty, so callers that read the document check the number first.
int TVX::currentVehicle() const {
    return CB_A->currentIndex();
}

QStringList TVX::vehicleNames() const {
    QStringList names;
    names.reserve(CB_A->count());
    for (int i = 0; i < CB_A->count(); ++i)
        names.append(CB_A->itemText(i));
    return names;
}

int TVX::vehicleCount() const {
    return CB_A->count();
}

// Fills all pages for one vehicle. The result is that of the value editors: false means they
// stopped at a value, and then the details are left alone while the special data is still filled.
bool TVX::ShowVehicle(int vehicle) {
    // Holds change tracking off until the function returns, as putting stored values into the
    // editors is not an edit by the user.
    const TrackChangesScope showing(state_, false);
    const bool shown = editors_->ShowVehicle(vehicle);
    // The details come after column 30: a conversion error before them stops them too.
    if (shown)
        details_->ShowVehicle(vehicle);
    // The section values need no conversion: a value of the line that stopped the pages
    // must not leave another vehicle's shown here.
    special_->ShowVehicle(vehicle);
    return shown;
}

void TVX::selectVehicle(int vehicle) {
    if (vehicle < 0 || vehicle >= CB_A->count())
        return;
    CB_A->setCurrentIndex(vehicle);
    ShowVehicle(vehicle);
}

// Leads the user to one value: select the vehicle, go to the editing mode, then open the tab that
// holds the column. Numbers outside the box are ignored, and a column that belongs to no page
// leaves the tab as it is.
void TVX::editVehicleValue(int vehicle, int column) {
    // An anim group's value is edited in its own window.
    if (isAnimGroupRecord(vehicle)) {
        // Group records are numbered from kAnimGroupRecords on, so the record kAnimGroupRecords +
        // 2 opens group 2. They must be sorted out before the range check, which knows just the
        // rows of the vehicle box.
        showAnimGroups(vehicle - kAnimGroupRecords);
        return;
    }
    if (vehicle < 0 || vehicle >= CB_A->count())
        return;
    selectVehicle(vehicle);
    // Tab changes run their handlers, as a click on them would.
    TS_TH->setCurrentIndex(0);
    if (column >= 0 && column < kColumnCount) {
        // The catalogue counts the value pages from 1 and the tab bar from 0: page 2 is tab 1.
        const int page = columnCatalogue()[static_cast<std::size_t>(column)].page;
        if (page >= 1 && page <= 3)
            TS_W->setCurrentIndex(page - 1);
        else if (column >= ColWagenDetails) {
            // The tab comes first, because its change builds the details page when it is not there
            // yet, and showColumn needs the page's controls.
            TS_W->setCurrentIndex(3);
            details_->showColumn(column);
        }
    } else if (column >= kBikeFirstColumn && column < kAnimGroupFirstColumn) {
        TS_W->setCurrentIndex(4);
        special_->showColumn(column);
    }
}

void TVX::fillVehicleBox() {
    names_->reset();
}

void TVX::vehicleAdded(int vehicle) {
    // If the model cannot simply append the vehicle, the whole list is read again.
    if (!names_->appendVehicle(vehicle)) {
        fillVehicleBox();
        return;
    }
    // The first vehicle of a file that had none.
    if (CB_A->currentIndex() < 0) {
        CB_A->setCurrentIndex(0);
        ShowVehicle(0);
    }
}

void TVX::vehicleRemoved(int vehicle) {
    if (vehicle < 0 || vehicle >= CB_A->count())
        return;
    // Noted before the removal, after which the same number means another vehicle: with 4 taken
    // out, the former 5 is the new 4. If the last remaining vehicle goes, the box has no index and
    // nothing is shown.
    const bool shown = CB_A->currentIndex() == vehicle;
    names_->removeVehicle(vehicle);
    // The box chose another vehicle by itself; the editors show it.
    if (shown && CB_A->currentIndex() >= 0)
        ShowVehicle(CB_A->currentIndex());
}

// Loads again what is being worked on: a file opened by menu, drop or dialog stays the target
// through runFile_, and without one the settings name it. A successful load of the settings' file
// clears runFile_.
void TVX::BB_LClick() {
    if (runFile_.isEmpty())
        load(settings_.line(HandlingFile), false, false);
    else
        load(runFile_, true, false);
}

// The flag is for a caller that has already settled the question about unsaved changes; load()
// then does not ask again.
void TVX::loadSettingsFile(bool changesAnswered) {
    load(settings_.line(HandlingFile), false, changesAnswered);
}

void TVX::openHandlingFile(const QString& path) {
    // Relative to the program folder, as every relative name; but kept whole from here on,
    // so the file stays the same wherever the settings point.
    load(QDir::toNativeSeparators(QDir::cleanPath(resolvePath(path, state_.ProgramDir()))), true,
         false);
}

void TVX::rememberOpened(const QString& path) {
    // The path is made absolute and tidied first, so that a/../b/handling.cfg and b/handling.cfg
    // end up as one spelling in the list.
    const QString file = QDir::toNativeSeparators(
        QDir::cleanPath(QFileInfo(resolvePath(path, state_.ProgramDir())).absoluteFilePath()));
    const QStringList before = readRecentFiles(state_.ProgramDir());
    const QStringList after = withRecentFile(before, file);
    // Only a convenience: a folder that takes no file loses the list, not the user's work.
    if (after != before)
        writeRecentFiles(state_.ProgramDir(), after);
}

// The one way to a new document, whichever control asked for it. forThisRun separates a file the
// user picked from the one named in the settings; it decides what happens if the file is missing
// and what the load button takes next time.
void TVX::load(const QString& path, bool forThisRun, bool changesAnswered) {
    ProgramState& s = state_;
    // Asked before the wait shows, which would otherwise stand behind the question.
    if (!changesAnswered && s.hasUnsavedChanges() &&
        prompter_.question(BoxKind::Confirmation, unsavedChangesOnLoadQuestion(),
                           Button::Yes | Button::No, Button::Yes) != Button::No)
        return;
    // Judged by the file's size before a byte is read; a name the load refuses is no wait.
    // The vehicle box and the first vehicle after the reading belong to the wait as well.
    const qint64 bytes = isHandlingFilePath(path, s.ProgramDir())
                             ? QFileInfo(resolvePath(path, s.ProgramDir())).size()
                             : 0;
    LongWork work(this, QStringLiteral("Laden"),
                  QStringLiteral("Die Handling-Datei wird geladen …"), LongWork::Cancel::NotOffered,
                  kLoadPace.expectedMs(bytes));
    // The reading fills the first 80 percent of the bar: with 500 of 1000 bytes done, 4000 of
    // 10000 is reported, 40 percent. The rest is left for the vehicle box, the first vehicle and
    // the tuning offer, at 8/10, 9/10 and 19/20.
    const LoadOutcome outcome = LoadHandlingFile(
        s, path, prompter_, forThisRun ? LoadFor::ThisRun : LoadFor::Program,
        [&work](qint64 done, qint64 total) { work.progress(done * 8, total * 10); },
        ChangesQuestion::Answered);
    // Declined leaves at once and does not touch the tracking. The failed loads break out to the
    // call at the end that starts it again, while Loaded makes that call itself because its signal
    // has to come afterwards.
    switch (outcome) {
    case LoadOutcome::Declined:
        return;
    case LoadOutcome::WrongName:
    case LoadOutcome::NotFound:
        // A picked file that is missing or wrongly named is dropped from the recent list. For the
        // file from the settings the options are opened instead, where the path can be corrected.
        if (forThisRun) {
            const QString gone = resolvePath(path, s.ProgramDir());
            writeRecentFiles(s.ProgramDir(),
                             withoutRecentFile(readRecentFiles(s.ProgramDir()), gone));
        } else {
            emit windowRequested(ToolWindow::Options);
        }
        break;
    case LoadOutcome::Unreadable:
        break;
    case LoadOutcome::Loaded:
        work.progress(8, 10);
        runFile_ = forThisRun ? path : QString();
        rememberOpened(path);
        fillVehicleBox();
        work.progress(9, 10);
        // The box is set by hand after its names are refilled, and ShowVehicle follows because
        // this change emits no activated signal.
        CB_A->setCurrentIndex(0);
        CB_A->setEnabled(true);
        E_S->setEnabled(true);
        GB_D->setEnabled(true);
        ShowVehicle(0);
        // Asked before the windows follow the new document, so they find the new files.
        offerStandardTunings(s, prompter_, TodayText(clock_()));
        s.startTrackingChanges();
        work.progress(19, 20);
        // Comes last, so the windows that listen find the box, the first vehicle and the change
        // tracking in their final state.
        emit events_.documentReplaced();
        return;
    }
    s.startTrackingChanges();
}

void TVX::BB_SClick() {
    SaveOutcome outcome = SaveOutcome::Stopped;
    {
        // Stays empty when saving is not automatic, as the target is then still to be chosen in
        // the save window.
        std::optional<SaveInto> into;
        if (settings_.flag(SaveAutomatically))
            into = settings_.flag(SaveAsCopy) ? SaveInto::Copy : SaveInto::Original;
        // The inner block ends the wait before the outcome is handled, so it does not stand over
        // the save window or a closing main window.
        SaveWait wait(this, state_, into);
        outcome = SaveFromMainWindow(state_, settings_.lines(), prompter_, clock_, wait.writing());
    }
    // When the save window opens, a waiting close stays noted in CloseAfterSave_, so that
    // saveSucceeded can still finish it. Any outcome other than that and Saved cancels the waiting
    // close.
    if (outcome == SaveOutcome::OpenDialog)
        emit windowRequested(ToolWindow::Save);
    else if (outcome == SaveOutcome::Saved)
        saveSucceeded();
    else // the close waited for this save; the user goes on working
        CloseAfterSave_ = false;
}

void TVX::saveSucceeded() {
    // Closing passes through FormCloseQuery once more, which lets the window go without a question
    // when no unsaved changes are left.
    if (CloseAfterSave_)
        close();
}

// Common gate for the tools that need a document: without one the user gets a message instead of
// an empty window.
void TVX::showWindowIfLoaded(ToolWindow window) {
    if (state_.doc.LB_D.isEmpty()) {
        prompter_.error(nothingLoadedMessage());
        return;
    }
    emit windowRequested(window);
}

void TVX::BB_VClick() {
    showWindowIfLoaded(ToolWindow::Compare);
}

void TVX::BB_AClick() {
    showWindowIfLoaded(ToolWindow::Reconcile);
}

void TVX::BB_QClick() {
    showWindowIfLoaded(ToolWindow::Quicktuning);
}

void TVX::BB_DVClick() {
    showWindowIfLoaded(ToolWindow::FileComparison);
}

void TVX::BB_IClick() {
    emit windowRequested(ToolWindow::About);
}

void TVX::BB_OClick() {
    emit windowRequested(ToolWindow::Options);
}

void TVX::CB_AChange() {
    ShowVehicle(CB_A->currentIndex());
}

void TVX::E_SChange() {
    const int found = names_->firstStartingWith(E_S->text());
    // Text that fits no name leaves the vehicle in view, so a typing error does not lose the
    // place.
    if (found < 0)
        return;
    CB_A->setCurrentIndex(found);
    ShowVehicle(found);
}

void TVX::E_SClick() {
    E_S->startTyping();
}

void TVX::E_SDblClick() {
    // Clearing changes the text and so also runs E_SChange.
    E_S->clear();
}

void TVX::E_SExit() {
    if (E_S->text().isEmpty())
        E_S->showPlaceholder();
}

void TVX::TS_WChange(int index) {
    ValuePage_ = index;
    ShowCurrentPanel();
}

void TVX::TS_THChange(int index) {
    ModeTab_ = index;
    ShowCurrentPanel();
}

void TVX::showAnimGroups(int group) {
    // Made on first use and then kept. As a child of the main window it is deleted with it, and
    // closeEvent finds it among the children.
    if (!groups_)
        groups_ = new TVX_Animationsgruppen(state_, history_, events_, prompter_, this);
    groups_->showWindow(group);
}

HelpPanel* TVX::helpPanel() {
    if (!help_) {
        help_ = new HelpPanel(state_, prompter_, P_H, this);
        // The panel's controls are new to the window, so the tab order has to be worked out again.
        useReadingOrder(this);
    }
    return help_;
}

// Shows the one page that belongs to the two tab bars, after hiding all six. A page built here for
// the first time needs its value menus, a new tab order and its line edits closed to drops, since
// the passes in buildControls ran before its controls existed.
void TVX::ShowCurrentPanel() {
    P_T_W1->hide();
    P_T_W2->hide();
    P_T_W3->hide();
    P_W4->hide();
    P_W5->hide();
    P_H->hide();
    if (ModeTab_ == 0) {
        QWidget* pages[] = {P_T_W1, P_T_W2, P_T_W3};
        if (ValuePage_ >= 0 && ValuePage_ < 3) {
            // The editors number their pages from 1, the tab bar from 0, hence the added one here
            // and in setVisible.
            if (!editors_->pageBuilt(ValuePage_ + 1)) {
                editors_->ensurePage(ValuePage_ + 1);
                installValueMenus(pages[ValuePage_]);
                useReadingOrder(this);
                leaveDropsToWindow();
            }
            pages[ValuePage_]->show();
        } else if (ValuePage_ == 3) {
            if (!details_->built()) {
                details_->ensureBuilt();
                installValueMenus(P_W4);
                useReadingOrder(this);
                leaveDropsToWindow();
            }
            P_W4->show();
        } else if (ValuePage_ == 4) {
            if (!special_->built()) {
                special_->ensureBuilt();
                installValueMenus(P_W5);
                useReadingOrder(this);
                leaveDropsToWindow();
            }
            P_W5->show();
        }
    } else if (ModeTab_ == 1) {
        // The special data has no page number the help could use, so its first column is
        // preselected instead.
        if (ValuePage_ == 4)
            helpPanel()->preselectColumn(special_->firstColumn());
        else
            helpPanel()->preselectForPage(ValuePage_);
        P_H->show();
    }
}

// Returns whether the window may close now. No lets it close and gives up the changes; Abort, the
// default, keeps it open. Yes also returns false, because the save still has to run and closes the
// window itself when it succeeds.
bool TVX::FormCloseQuery() {
    ProgramState& s = state_;
    if (!s.hasUnsavedChanges())
        return true;
    const Button answer =
        prompter_.question(BoxKind::Confirmation, kCloseQuestion,
                           Button::Yes | Button::No | Button::Abort, Button::Abort);
    if (answer == Button::Abort)
        return false;
    if (answer == Button::Yes) {
        // Set before the save is queued, as BB_SClick reads it through saveSucceeded. The zero
        // timer lets the running close event finish first, so the save's boxes and its own close()
        // do not start inside it.
        CloseAfterSave_ = true;
        // A successful save closes the window again; this close waits for it.
#ifndef __clang_analyzer__ // it takes the slot object Qt's header hands on for a leak
        QTimer::singleShot(0, this, &TVX::BB_SClick);
#endif
        return false;
    }
    return true;
}

void TVX::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever else is open.
    for (QObject* o : children()) {
        // Child controls that are part of this window are passed over; those that are windows of
        // their own are hidden. Qt ends its event loop by default when the last visible window
        // closes, so one left open would keep the program running. Hiding sends no close event, so
        // none of them can refuse.
        if (auto* window = qobject_cast<QWidget*>(o); window && window->isWindow())
            window->hide();
    }
}

} // namespace vexkor
