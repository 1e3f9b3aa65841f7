/*
 * Drives the dialog that sets a vehicle's current handling values beside the tunings stored in its
 * file, and lets the user store, edit, reorder, delete or apply them. Choosing a vehicle fills the
 * left column from the program state and loads the file into file_; the chosen line is then cut
 * into its parts, shown on the right and kept in TuningValues. Edits build a new set of lines and
 * pass through writeEdit and SaveVehicleTunings, which show the file as read back. loadedVehicle_
 * and shownLine_ say which vehicle and line are on display, -1 meaning none. Controls are created
 * late, so code that can run earlier tests ui_ first.
 */
#include "tunings/U_VX_Quicktuning.h"

#include "context/undo_keys.h"
#include "core/date_texts.h"
#include "core/typed_text.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "handling/value_rules.h"
#include "main_window/vehicle_names.h"
#include "platform/controls.h"
#include "platform/search_box.h"
#include "platform/text_list.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "tuning_files/tuning_generator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabBar>

namespace vexkor {
namespace {

// Shared by the caption panels and the value panels; a different height in one of them would push
// captions and values out of line.
constexpr int kRowHeight = 20;
constexpr int kPageOneRows = 21; // columns 0-20; page 2 holds 21-35
const QColor kBackground(0xF0, 0xF0, 0xF0);
const QColor kPureRed(255, 0, 0);

// The index is the column number used by GetVehicleValue and by the stored tuning rows, so the
// order must stay in step with rowCodes() and with the special columns in shownValue.
const std::array<const char16_t*, 36> kCaptions = {
    u"Name",
    u"Gewicht",
    u"Bewegmasse",
    u"Trägheit",
    u"Schwerpunkt X",
    u"Schwerpunkt Y",
    u"Schwerpunkt Z",
    u"Schwimmgrenze",
    u"Traktionsfaktor",
    u"Traktionsverlust",
    u"Traktionsverteilung",
    u"Gänge",
    u"Maximale Geschwindigkeit",
    u"Motor-Beschleunigung",
    u"Motor-Trägheit",
    u"Antriebsart",
    u"Motortyp",
    u"Bremskraft",
    u"Bremsverteilung",
    u"ABS",
    u"Maximaler Einschlagwinkel",
    u"Federungskraft",
    u"Dämpfungskraft",
    u"Federungsgeschwindigkeit",
    u"Obere Federungsgrenze",
    u"Untere Federungsgrenze",
    u"Federkraftverteilung",
    u"Anti-Neigungs-Faktor",
    u"Sitzposition",
    u"Schadensfaktor",
    u"Fahrzeugwert",
    u"Wagen-Details",
    u"Handlingdetails",
    u"Frontlichter",
    u"Heckleuchten",
    u"Animations-Gruppe",
};

// Only columns 15 and 16 go through a text helper. Both value columns use this function, so
// HighlightDifferences, which compares the label texts, sees the same form on both sides.
QString shownValue(int column, const QString& text) {
    if (column == 15)
        return DriveTypeText(text);
    if (column == 16)
        return EngineTypeText(text);
    return text;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QString overwriteQuestion(const QString& name) {
    return QStringLiteral("Wollen Sie das Tuning '") + name + QStringLiteral("' überschreiben?");
}

QString deleteQuestion(const QString& name) {
    return QStringLiteral("Wollen Sie das Tuning '") + name + QStringLiteral("' löschen?");
}

} // namespace

// Suffixes for the object names of the row labels, in column order. Column 20 has the code "ME",
// which gives L_BME for the caption, L_ATME for the left value and L_GTME for the right one.
const std::array<const char*, 36>& TVX_Quicktuning::rowCodes() {
    static const std::array<const char*, 36> codes = {
        "NA", "GW", "BM", "TR", "SX",  "SY", "SZ", "SG",  "TF", "TV", "TB", "GA",
        "MG", "MB", "MT", "AA", "MTY", "BK", "BV", "ABS", "ME", "FK", "DK", "FG",
        "OF", "UF", "FV", "AF", "SP",  "SF", "FW", "WD",  "HD", "FL", "HL", "AG"};
    return codes;
}

// The column must lie in 0 to 35, as the array is indexed without a range check.
QString TVX_Quicktuning::rowCaption(int column) {
    return QString::fromUtf16(kCaptions[static_cast<std::size_t>(column)]);
}

// The controls are not created here. The services are kept as references and so must outlive the
// window.
TVX_Quicktuning::TVX_Quicktuning(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                                 TuningFileEvents& tuningFiles, Prompter& prompter, Clock clock,
                                 MainWindowApi& main)
    : QWidget(main.widget(), Qt::Dialog), state_(state), events_(events), history_(history),
      tuningFiles_(tuningFiles), prompter_(prompter), clock_(std::move(clock)), main_(main),
      file_(state.ProgramDir(), tuningFiles, this) {
    setObjectName(QStringLiteral("TVX_Quicktuning"));
    setWindowTitle(QStringLiteral("Quicktuning"));
    useProgramLook(this, kBackground);
    setFixedSize(780, 622);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });
    addUndoKeys(this, history_);
    // From here on events can arrive before the controls exist, which is why the three slots test
    // ui_ before they touch a control.
    connectEvents();
}

// The order matters: the rows need the panels from buildControls as parents, and the signals come
// last. Adding the first tab already emits currentChanged, and TS_SChange would then reach for
// panels that do not exist yet.
void TVX_Quicktuning::build() {
    buildControls();
    buildValueRows();
    connectControls();
}

void TVX_Quicktuning::buildControls() {
    ui().L_BA =
        makeLabel(this, QStringLiteral("L_BA"), QStringLiteral("Fahrzeug:"), QRect(8, 10, 60, 20));
    ui().CB_A = new QComboBox(this);
    ui().CB_A->setObjectName(QStringLiteral("CB_A"));
    ui().CB_A->setGeometry(70, 9, 190, 22);
    names_ = new VehicleNameModel(state_, this);
    showVehicleNames(ui().CB_A, names_);
    chosen_ = new ChosenVehicleName(ui().CB_A, names_);
    ui().E_S = new SearchBox(QStringLiteral("Suche"), this);
    ui().E_S->setObjectName(QStringLiteral("E_S"));
    ui().E_S->setGeometry(268, 9, 110, 22);
    ui().E_S->setMaxLength(14);
    ui().E_S->setFrame(false);

    ui().GB_ST = makeControl<QGroupBox>(this, "GB_ST", QStringLiteral(" Gespeicherte Tunings "),
                                        QRect(8, 40, 300, 512));
    ui().L_BGT = makeLabel(ui().GB_ST, QStringLiteral("L_BGT"),
                           QStringLiteral("Aktuell gespeicherte Tunings:"), QRect(10, 20, 280, 18));
    ui().LB_GT = new TextList(ui().GB_ST);
    ui().LB_GT->setObjectName(QStringLiteral("LB_GT"));
    ui().LB_GT->setGeometry(10, 40, 280, 178);
    ui().LB_GT->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse presses in an item view arrive at its viewport, so a filter on the list itself would
    // miss them.
    ui().LB_GT->viewport()->installEventFilter(this);
    ui().BB_H = makeButton(ui().GB_ST, "BB_H", QStringLiteral("Nach oben"), QString(),
                           QRect(10, 224, 136, 25));
    ui().BB_R = makeButton(ui().GB_ST, "BB_R", QStringLiteral("Nach unten"), QString(),
                           QRect(154, 224, 136, 25));

    ui().GB_I = makeControl<QGroupBox>(ui().GB_ST, "GB_I", QStringLiteral(" Tuning-Informationen "),
                                       QRect(10, 258, 280, 244));
    makeLabel(ui().GB_I, QStringLiteral("L_BN"), QStringLiteral("Name:"), QRect(10, 24, 82, 20));
    ui().E_N = new QLineEdit(ui().GB_I);
    ui().E_N->setObjectName(QStringLiteral("E_N"));
    ui().E_N->setGeometry(94, 23, 176, 22);
    makeLabel(ui().GB_I, QStringLiteral("L_BB"), QStringLiteral("Beschreibung:"),
              QRect(10, 52, 82, 20));
    ui().M_B = new QPlainTextEdit(ui().GB_I);
    ui().M_B->setObjectName(QStringLiteral("M_B"));
    ui().M_B->setGeometry(94, 52, 176, 112);
    ui().M_B->installEventFilter(this);
    makeLabel(ui().GB_I, QStringLiteral("L_BE"), QStringLiteral("Erstelldatum:"),
              QRect(10, 172, 82, 20));
    ui().P_E = makeLabel(ui().GB_I, QStringLiteral("P_E"), QString(), QRect(94, 171, 176, 22));
    ui().P_E->setFrameShape(QFrame::Panel);
    ui().P_E->setFrameShadow(QFrame::Sunken);
    ui().P_E->setIndent(4);
    ui().BB_A = makeButton(ui().GB_I, "BB_A", QStringLiteral("Änderungen übernehmen"),
                           QStringLiteral(":/icons/ok.svg"), QRect(94, 206, 176, 25));

    ui().GB_TW = makeControl<QGroupBox>(this, "GB_TW", QStringLiteral(" Tuning-Werte "),
                                        QRect(316, 40, 456, 512));
    ui().TS_S = new QTabBar(ui().GB_TW);
    ui().TS_S->setObjectName(QStringLiteral("TS_S"));
    ui().TS_S->addTab(QStringLiteral(" Seite 1 "));
    ui().TS_S->addTab(QStringLiteral(" Seite 2 "));
    ui().TS_S->setGeometry(10, 20, 170, 24);
    ui().TS_S->setDrawBase(false);
    ui().TS_S->setExpanding(false);
    ui().P_S1 = new QWidget(ui().GB_TW);
    ui().P_S1->setObjectName(QStringLiteral("P_S1"));
    // 21 rows of 20 pixels give a height of 420. Page 2 takes the same rectangle although it has
    // only 15 rows, so a change of tab just swaps which panel is visible.
    ui().P_S1->setGeometry(10, 52, 168, kPageOneRows * kRowHeight);
    ui().P_S2 = new QWidget(ui().GB_TW);
    ui().P_S2->setObjectName(QStringLiteral("P_S2"));
    ui().P_S2->setGeometry(ui().P_S1->geometry());
    ui().P_S2->hide();
    ui().GB_AT = makeControl<QGroupBox>(ui().GB_TW, "GB_AT", QStringLiteral(" Aktuelles Tuning "),
                                        QRect(184, 32, 128, 446));
    ui().GB_GT = makeControl<QGroupBox>(ui().GB_TW, "GB_GT", QStringLiteral(" Gewähltes Tuning "),
                                        QRect(318, 32, 128, 446));
    // The top of 20 inside a box whose own top is 32 gives 52, the top of the caption panel P_S1.
    // Moving one of the three without the others breaks the alignment of captions and values.
    const QRect pageInBox(4, 20, 120, kPageOneRows * kRowHeight);
    const auto page = [&](QGroupBox* box, const char* name, bool visible) {
        auto* panel = new QWidget(box);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setGeometry(pageInBox);
        panel->setVisible(visible);
        return panel;
    };
    ui().P_AT1 = page(ui().GB_AT, "P_AT1", true);
    ui().P_AT2 = page(ui().GB_AT, "P_AT2", false);
    ui().P_GT1 = page(ui().GB_GT, "P_GT1", true);
    ui().P_GT2 = page(ui().GB_GT, "P_GT2", false);
    ui().CB_U = makeControl<QCheckBox>(
        ui().GB_TW, "CB_U", QStringLiteral("Unterschiede hervorheben"), QRect(10, 484, 170, 20));
    ui().CB_U->setChecked(true);
    ui().CB_S = new QComboBox(ui().GB_TW);
    ui().CB_S->setObjectName(QStringLiteral("CB_S"));
    // HighlightDifferences reads the index of this list: 0 marks the left column, 1 the right, 2
    // both. Reordering the entries changes what they do.
    ui().CB_S->addItems(
        {QStringLiteral("Links"), QStringLiteral("Rechts"), QStringLiteral("Beidseitig")});
    ui().CB_S->setCurrentIndex(1);
    ui().CB_S->setGeometry(184, 483, 128, 22);

    ui().BB_S = makeButton(this, "BB_S", QStringLiteral("Aktuelles Tuning neu speichern"),
                           QStringLiteral(":/icons/speichern.svg"), QRect(8, 560, 184, 25));
    ui().BB_O = makeButton(this, "BB_O", QStringLiteral("Geladenes Tuning ersetzen"),
                           QStringLiteral(":/icons/speichern.svg"), QRect(196, 560, 170, 25));
    ui().BB_L = makeButton(this, "BB_L", QStringLiteral("Gespeichertes Tuning löschen"),
                           QStringLiteral(":/icons/abbrechen.svg"), QRect(370, 560, 190, 25));
    ui().BB_U = makeButton(this, "BB_U", QStringLiteral("Gespeichertes Tuning übernehmen"),
                           QStringLiteral(":/icons/ok.svg"), QRect(564, 560, 208, 25));
    ui().BB_E = makeButton(this, "BB_E", QStringLiteral("Tunings exportieren"),
                           QStringLiteral(":/icons/speichern.svg"), QRect(8, 590, 150, 25));
    ui().BB_I = makeButton(this, "BB_I", QStringLiteral("Tunings importieren"),
                           QStringLiteral(":/icons/laden.svg"), QRect(162, 590, 150, 25));
    ui().BB_Z = makeButton(this, "BB_Z", QStringLiteral("Standard-Werte laden"),
                           QStringLiteral(":/icons/laden.svg"), QRect(316, 590, 150, 25));
    ui().BB_V = makeButton(this, "BB_V", QStringLiteral("Zum Vergleichen wechseln"),
                           QStringLiteral(":/icons/vergleichen.svg"), QRect(470, 590, 176, 25));
    ui().BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                           QStringLiteral(":/icons/abbrechen.svg"), QRect(650, 590, 122, 25));
}

void TVX_Quicktuning::buildValueRows() {
    const auto& codes = rowCodes();
    for (int c = 0; c < kColumnCount; ++c) {
        const bool first = c < kPageOneRows;
        // Rows start again at the top on page 2: column 20 sits at 400 on page 1, column 21 at 0
        // and column 35 at 280 on page 2.
        const int y = (first ? c : c - kPageOneRows) * kRowHeight;
        const QString code = QString::fromLatin1(codes[static_cast<std::size_t>(c)]);
        const auto i = static_cast<std::size_t>(c);
        ui().captions_[i] =
            makeLabel(first ? ui().P_S1 : ui().P_S2, QStringLiteral("L_B") + code, rowCaption(c),
                      QRect(0, y, 164, kRowHeight), Qt::AlignRight | Qt::AlignVCenter);
        ui().left_[i] =
            makeLabel(first ? ui().P_AT1 : ui().P_AT2, QStringLiteral("L_AT") + code,
                      QStringLiteral("0"), QRect(0, y, 120, kRowHeight), Qt::AlignCenter);
        ui().right_[i] =
            makeLabel(first ? ui().P_GT1 : ui().P_GT2, QStringLiteral("L_GT") + code,
                      QStringLiteral("0"), QRect(0, y, 120, kRowHeight), Qt::AlignCenter);
    }
}

void TVX_Quicktuning::connectControls() {
    // activated comes only from a choice by the user, not from setCurrentIndex. Code that moves
    // the box itself therefore has to show the values and load the tunings on its own.
    connect(ui().CB_A, &QComboBox::activated, this, &TVX_Quicktuning::CB_AChange);
    connect(ui().E_S, &QLineEdit::textChanged, this, &TVX_Quicktuning::E_SChange);
    ui().E_S->followPlaceholderRules();
    // A choice by mouse or keys shows the tuning; a click on the chosen entry shows it again.
    connect(ui().LB_GT->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                rowChangedByPress_ = true;
                LB_GTClick(current.row());
            });
    // A press on another row clears the flag in eventFilter, the row change sets it and shows the
    // tuning, and the click that follows does nothing more. A press on the current row leaves the
    // flag cleared, so the click shows the entry again and discards unsaved typing.
    connect(ui().LB_GT, &TextList::clicked, this, [this](const QModelIndex& index) {
        if (!rowChangedByPress_)
            LB_GTClick(index.row());
        rowChangedByPress_ = false;
    });
    // textEdited is silent when code sets the text, so E_NChange needs no guard. The description
    // has only textChanged, which also fires for setPlainText, hence the filling_ flag in
    // M_BChange.
    connect(ui().E_N, &QLineEdit::textEdited, this, &TVX_Quicktuning::E_NChange);
    connect(ui().M_B, &QPlainTextEdit::textChanged, this, &TVX_Quicktuning::M_BChange);
    connect(ui().CB_U, &QCheckBox::clicked, this, &TVX_Quicktuning::CB_UClick);
    connect(ui().CB_S, &QComboBox::activated, this, &TVX_Quicktuning::CB_SChange);
    connect(ui().TS_S, &QTabBar::currentChanged, this, &TVX_Quicktuning::TS_SChange);
    connect(ui().BB_S, &QPushButton::clicked, this, &TVX_Quicktuning::BB_SClick);
    connect(ui().BB_O, &QPushButton::clicked, this, &TVX_Quicktuning::BB_OClick);
    connect(ui().BB_A, &QPushButton::clicked, this, &TVX_Quicktuning::BB_AClick);
    connect(ui().BB_L, &QPushButton::clicked, this, &TVX_Quicktuning::BB_LClick);
    connect(ui().BB_H, &QPushButton::clicked, this, &TVX_Quicktuning::BB_HClick);
    connect(ui().BB_R, &QPushButton::clicked, this, &TVX_Quicktuning::BB_RClick);
    connect(ui().BB_U, &QPushButton::clicked, this, &TVX_Quicktuning::BB_UClick);
    connect(ui().BB_E, &QPushButton::clicked, this, &TVX_Quicktuning::BB_EClick);
    connect(ui().BB_I, &QPushButton::clicked, this, &TVX_Quicktuning::BB_IClick);
    connect(ui().BB_Z, &QPushButton::clicked, this, &TVX_Quicktuning::BB_ZClick);
    connect(ui().BB_V, &QPushButton::clicked, this, &TVX_Quicktuning::BB_VClick);
    connect(ui().BB_C, &QPushButton::clicked, this, &TVX_Quicktuning::BB_CClick);
}

void TVX_Quicktuning::connectEvents() {
    connect(&events_, &DocumentEvents::documentReplaced, this, &TVX_Quicktuning::documentReplaced);
    connect(&events_, &DocumentEvents::valuesChanged, this, &TVX_Quicktuning::valuesChanged);
    connect(&file_, &TuningFile::reloaded, this, &TVX_Quicktuning::fileReloaded);
}

bool TVX_Quicktuning::eventFilter(QObject* watched, QEvent* event) {
    // ifBuilt gives null instead of creating the controls, so an event that arrives early does not
    // trigger the build.
    const Controls* c = ui_.ifBuilt();
    if (c && watched == c->LB_GT->viewport() && event->type() == QEvent::MouseButtonPress)
        rowChangedByPress_ = false; // a press that changes the row sets it again
    if (c && watched == c->M_B && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // the description holds no line breaks
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Showing and closing -----------------------------------------------------------------

void TVX_Quicktuning::refillVehicles() {
    names_->reset();
    TuningValues.clear();
    loadedVehicle_ = -1;
    file_.clear();
}

void TVX_Quicktuning::showWindow() {
    ui(); // even a window shown by other means gets its controls now
    // A window already on screen is only brought to the front; its vehicle, its chosen entry and
    // any text being typed stay as they are.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    refillVehicles();
    const int mainVehicle = main_.currentVehicle();
    // The first showing follows the main window, later ones return to the vehicle stored by
    // closeEvent. If that index is out of range the main window's vehicle is tried, then entry 0,
    // and an empty box ends at -1, which blanks both columns.
    int v = setting_.FirstShow ? mainVehicle : setting_.VehicleIndex;
    setting_.FirstShow = false;
    // A vehicle the box no longer has (another file was loaded meanwhile): the main window's.
    if (v < 0 || v >= ui().CB_A->count())
        v = mainVehicle;
    if (v < 0 || v >= ui().CB_A->count())
        v = ui().CB_A->count() > 0 ? 0 : -1;
    ui().CB_A->setCurrentIndex(v);
    ShowCurrentTuning(v);
    // Loaded without showing entry 0 first: its warning would come twice.
    bool loaded = false;
    {
        // The offer to create a missing file is open only during this load. The rollback restores
        // the flag when the block ends, whichever way loadLines returns.
        const QScopedValueRollback offer(offerMissingFile_, true);
        loaded = loadLines(v, TuningReport::Boxes);
    }
    if (loaded) {
        if ((file_.count() == 0)) {
            clearTuningDisplay();
        } else {
            const int remembered = setting_.TuningIndex;
            // The remembered entry counts only while it still exists: 5 with three tunings left
            // falls back to 0, as does -1 from a window closed without a choice.
            const int entry = remembered >= 0 && remembered < file_.count() ? remembered : 0;
            selectTuning(entry);
            ShowTuning(entry, v);
        }
    }
    showCentredOn(this, main_.widget());
}

// showWindow has already loaded the vehicle in the box, so nothing more is needed when that is the
// one asked for. Otherwise CB_AChange must be called by hand, because setCurrentIndex does not
// emit activated.
void TVX_Quicktuning::showWindowFor(int vehicle) {
    showWindow();
    if (vehicle < 0 || vehicle >= ui().CB_A->count() || vehicle == ui().CB_A->currentIndex())
        return;
    ui().CB_A->setCurrentIndex(vehicle);
    CB_AChange(vehicle);
}

void TVX_Quicktuning::closeEvent(QCloseEvent* event) {
    // Asking ui() here would create all controls just to close the window, so the state is stored
    // only if they exist. showWindow reads the two indexes back.
    if (ui_.isBuilt()) {
        setting_.SearchText = ui().E_S->text();
        setting_.VehicleIndex = ui().CB_A->currentIndex();
        setting_.TuningIndex = ui().LB_GT->currentRow();
    }
    QWidget::closeEvent(event);
}

void TVX_Quicktuning::documentReplaced() {
    if (!ui_.isBuilt())
        return;
    // Must be read before refillVehicles resets the name model. The vehicle is looked up again by
    // this name, since its index in the new document can differ.
    const QString shown = chosen_->text();
    refillVehicles();
    {
        // Clearing the list would otherwise report a row change and run the handler in the middle
        // of the reset.
        const QSignalBlocker blocker(ui().LB_GT->selectionModel());
        file_.clear();
        ui().LB_GT->clear();
    }
    clearTuningDisplay();
    // Hidden: the vehicle list follows at once (the other windows read it), the file is
    // loaded again on the next showing.
    if (!isVisible())
        return;
    int v = names_->firstNamed(shown);
    if (v < 0)
        v = main_.currentVehicle();
    if (v < 0 || v >= ui().CB_A->count())
        v = ui().CB_A->count() > 0 ? 0 : -1;
    ui().CB_A->setCurrentIndex(v);
    ShowCurrentTuning(v);
    LoadVehicleTunings(v);
}

void TVX_Quicktuning::valuesChanged(const ValueCells& cells) {
    // A hidden window can ignore the change, as showWindow fills the left column afresh. A change
    // to other vehicles does not concern what is on display.
    if (ui_.isBuilt() && isVisible() && touchesVehicle(cells, ui().CB_A->currentIndex()))
        ShowCurrentTuning(ui().CB_A->currentIndex());
}

void TVX_Quicktuning::fileReloaded() {
    if (!ui_.isBuilt() || loadedVehicle_ < 0)
        return;
    // Another window wrote the file shown here and it was read again: the lists follow,
    // keeping the chosen entry.
    const int v = loadedVehicle_;
    // Row and name are both taken before the list is cleared; the search for the same entry below
    // needs them.
    const int row = ui().LB_GT->currentRow();
    const QString name = row >= 0 ? ui().LB_GT->text(row) : QString();
    {
        const QSignalBlocker blocker(ui().LB_GT->selectionModel());
        ui().LB_GT->clear();
        if (file_.isLoaded())
            ui().LB_GT->setTexts(file_.names());
    }
    if (!file_.isLoaded()) {
        loadedVehicle_ = -1;
        clearTuningDisplay();
        return;
    }
    if (file_.count() == 0) {
        clearTuningDisplay();
        return;
    }
    const QStringList names = file_.names();
    int entry = -1;
    // The same row is tried first, so of two entries with equal names the chosen one is kept. Then
    // comes the first entry of that name, and last the old row, clamped. With C chosen at row 2 of
    // A, B, C, a file now holding A, C gives 1 by name, and one holding A, B gives 1 by clamping.
    if (row >= 0 && row < names.size() && names[row] == name)
        entry = row;
    else if (!name.isEmpty())
        entry = static_cast<int>(names.indexOf(name));
    if (entry < 0)
        entry = qBound(0, row, static_cast<int>(names.size()) - 1);
    selectTuning(entry);
    // Silent, because the user did nothing in this window: a warning goes to lastMessages_ instead
    // of opening a box.
    ShowTuning(entry, v, TuningReport::Silent);
}

// ---- The store's operations --------------------------------------------------------------

QStringList TVX_Quicktuning::vehicleNames() const {
    QStringList names;
    const Controls* c = ui_.ifBuilt();
    if (!c)
        return names;
    for (int i = 0; i < c->CB_A->count(); ++i)
        names << c->CB_A->itemText(i);
    return names;
}

int TVX_Quicktuning::currentVehicle() const {
    const Controls* c = ui_.ifBuilt();
    return c ? c->CB_A->currentIndex() : -1;
}

// Only moves the box. Neither the values nor the tunings follow, so the caller has to load them;
// until then loadedVehicle_ differs from the box and edits are refused.
void TVX_Quicktuning::selectVehicle(int vehicle) {
    if (vehicle >= 0 && vehicle < ui().CB_A->count())
        ui().CB_A->setCurrentIndex(vehicle);
}

QStringList TVX_Quicktuning::tuningNames() const {
    QStringList names;
    const Controls* c = ui_.ifBuilt();
    if (!c)
        return names;
    for (int i = 0; i < c->LB_GT->count(); ++i)
        names << c->LB_GT->text(i);
    return names;
}

int TVX_Quicktuning::selectedTuning() const {
    const Controls* c = ui_.ifBuilt();
    return c ? selectedRow(c->LB_GT) : -1;
}

// With Boxes the message is shown at once, otherwise it is collected in lastMessages_. loadLines
// and ShowTuning empty that list when they start, while SaveVehicleTunings adds to what is there.
void TVX_Quicktuning::report(BoxKind kind, const QString& text, TuningReport how) {
    if (how == TuningReport::Boxes)
        prompter_.ask(kind, text, Button::Ok);
    else
        lastMessages_ << text;
}

// Blanks the head fields and the right column, but leaves the row in TuningValues alone; callers
// that need it gone remove it themselves.
void TVX_Quicktuning::clearTuningDisplay() {
    filling_ = true;
    ui().E_N->clear();
    ui().M_B->clear();
    filling_ = false;
    lastName_.clear();
    lastDescription_.clear();
    ui().P_E->clear();
    // Has to be set before HighlightDifferences runs, or the blank right column would be compared
    // with the left and marked as different.
    shownLine_ = -1;
    for (QLabel* label : ui().right_)
        label->clear();
    HighlightDifferences(ui().CB_U->isChecked());
}

// The blocked signal keeps LB_GTClick from running, so the caller decides whether the entry is
// also shown and how its warnings are reported.
void TVX_Quicktuning::selectTuning(int index) {
    const QSignalBlocker blocker(ui().LB_GT->selectionModel());
    ui().LB_GT->setCurrentRow(index);
}

// Reads the vehicle's file into file_ and the list without choosing an entry. Everything is
// cleared first and loadedVehicle_ is set only after success, so a failed load cannot leave one
// vehicle's lines on show under another's name.
bool TVX_Quicktuning::loadLines(int vehicle, TuningReport how) {
    lastMessages_.clear();
    const QSignalBlocker blocker(ui().LB_GT->selectionModel());
    file_.clear();
    ui().LB_GT->clear();
    loadedVehicle_ = -1;
    if (vehicle < 0 || vehicle >= ui().CB_A->count()) {
        clearTuningDisplay();
        return false;
    }
    const QString name = ui().CB_A->itemText(vehicle);
    bool told = false;
    // The offer needs all of these: the load failed because the file is missing, boxes are
    // allowed, and the caller opened the offer. After a file has been created it is read once
    // more, and the check below judges that second attempt.
    if (!file_.load(name) && file_.failure() == TuningLoadError::FileMissing &&
        how == TuningReport::Boxes && offerMissingFile_) {
        // "Nein", or a failure already told: no second box.
        told = !offerTuningFile(vehicle, name);
        if (!told)
            file_.load(name);
    }
    if (!file_.isLoaded()) {
        clearTuningDisplay();
        // Without this GetTuningValue would go on returning the values of an entry from an earlier
        // load.
        TuningValues.remove(vehicle);
        if (!told) {
            for (const QString& error : file_.errors())
                report(BoxKind::Error, error, how);
        }
        return false;
    }
    ui().LB_GT->setTexts(file_.names());
    loadedVehicle_ = vehicle;
    if (!file_.warning().isEmpty())
        report(BoxKind::Warning, file_.warning(), how);
    return true;
}

// A vehicle a mod added has no tuning file yet: its Standard line, with the values the
// handling file holds on disk, as vexkor-tunings writes it.
bool TVX_Quicktuning::offerTuningFile(int vehicle, const QString& name) {
    // The vexkor:: prefix is required: the member of the same name hides the free function inside
    // this class.
    if (!vexkor::offerTuningFile(prompter_, state_.ProgramDir(), state_.HandlingPath(), vehicle,
                                 name, TodayText(clock_())))
        return false;
    // Announces the new file by vehicle name, with this window given as the writer.
    Q_EMIT tuningFiles_.fileWritten(name, this);
    return true;
}

// Returns whether the file was loaded, not whether it holds anything: a file without entries
// blanks the display and still gives true.
bool TVX_Quicktuning::LoadVehicleTunings(int vehicle, TuningReport how) {
    if (!loadLines(vehicle, how))
        return false;
    if ((file_.count() == 0)) {
        clearTuningDisplay();
        return true;
    }
    selectTuning(0);
    // showLine rather than ShowTuning, which would empty lastMessages_ and lose a warning that
    // loadLines has just collected.
    showLine(0, vehicle, how);
    return true;
}

void TVX_Quicktuning::ShowTuning(int line, int vehicle, TuningReport how) {
    lastMessages_.clear();
    showLine(line, vehicle, how);
}

// Splits one stored line into the head fields and the values. An index out of range, for the line
// or the vehicle, blanks the display instead.
void TVX_Quicktuning::showLine(int line, int vehicle, TuningReport how) {
    if (line < 0 || line >= file_.count() || vehicle < 0 || vehicle >= ui().CB_A->count()) {
        clearTuningDisplay();
        return;
    }
    const TuningLineParts parts = CutTuningLine(file_.lines()[line]);
    // M_B emits textChanged for setPlainText as well; the flag keeps the filter for typed text
    // from working on stored text.
    filling_ = true;
    ui().E_N->setText(parts.name);
    ui().M_B->setPlainText(parts.description);
    filling_ = false;
    // These are the texts the typing filters compare with, so they must match the fields before
    // the user types the next character.
    lastName_ = parts.name;
    lastDescription_ = parts.description;
    ui().P_E->setText(parts.date);
    shownLine_ = line;
    const SplitValues split = SplitTuningValues(parts.values);
    // One row per vehicle, overwritten by each entry shown. BB_UClick applies this row, so it has
    // to belong to the entry that is selected.
    TuningValues[vehicle] = split.values;
    // An incomplete line is still shown after the warning; whether it may be applied is decided by
    // canApplyTuning in BB_UClick.
    if (split.incomplete)
        report(BoxKind::Warning, incompleteTuningWarning(ui().CB_A->itemText(vehicle)), how);
    ShowSelectedTuning(vehicle);
}

// Returns an empty text for a vehicle without a cached row or a column out of range, and the
// constFind lookup adds no row to the map.
QString TVX_Quicktuning::GetTuningValue(int vehicle, int column) const {
    const auto row = TuningValues.constFind(vehicle);
    if (row == TuningValues.cend() || column < 0 || column >= kColumnCount)
        return {};
    return (*row)[static_cast<std::size_t>(column)];
}

bool TVX_Quicktuning::SaveVehicleTunings(int vehicle, const QStringList& lines, TuningReport how) {
    if (vehicle < 0 || vehicle >= ui().CB_A->count())
        return false;
    const QString name = ui().CB_A->itemText(vehicle);
    // file_ holds the file of loadedVehicle_, so lines meant for another vehicle would end up in
    // the wrong file.
    if (vehicle != loadedVehicle_) {
        report(BoxKind::Error,
               isPlainFileName(name) ? tuningsNotLoadedMessage(name)
                                     : unsafeVehicleNameMessage(name),
               how);
        return false;
    }
    const int row = ui().LB_GT->currentRow();
    // The file reads itself back, so the lists show what it holds whether the write went
    // through or not (a file changed by another program is so loaded again).
    const bool written = file_.save(lines);
    for (const QString& error : file_.errors())
        report(BoxKind::Error, error, how);
    {
        const QSignalBlocker blocker(ui().LB_GT->selectionModel());
        ui().LB_GT->clear();
        if (file_.isLoaded()) {
            ui().LB_GT->setTexts(file_.names());
            // The old row is kept as far as the new list allows: row 4 with four entries left
            // becomes 3, and an empty list gives -1. The right column is not refreshed here;
            // writeEdit does that.
            ui().LB_GT->setCurrentRow(qMin(row, file_.count() - 1));
        } else {
            loadedVehicle_ = -1;
        }
    }
    return written;
}

// A vehicle outside the document blanks the left column. The comparison is renewed at the end
// because it works on the label texts just set.
void TVX_Quicktuning::ShowCurrentTuning(int vehicle) {
    const bool exists = vehicle >= 0 && vehicle < state_.doc.vehicleCount();
    for (int c = 0; c < kColumnCount; ++c)
        ui().left_[static_cast<std::size_t>(c)]->setText(
            exists ? shownValue(c, state_.GetVehicleValue(vehicle, c)) : QString());
    HighlightDifferences(ui().CB_U->isChecked());
}

void TVX_Quicktuning::ShowSelectedTuning(int vehicle) {
    for (int c = 0; c < kColumnCount; ++c)
        ui().right_[static_cast<std::size_t>(c)]->setText(
            shownValue(c, GetTuningValue(vehicle, c)));
    HighlightDifferences(ui().CB_U->isChecked());
}

void TVX_Quicktuning::HighlightDifferences(bool on) {
    const int side = ui().CB_S->currentIndex();
    const bool markLeft = on && (side == 0 || side == 2);
    const bool markRight = on && (side == 1 || side == 2);
    // Nothing to compare with while no tuning is shown (empty file, failed load).
    const bool compare = shownLine_ >= 0;
    // red_ remembers the colour of 72 labels, 0 to 35 for the left column and 36 to 71 for the
    // right, so column 5 on the right is slot 41. Labels whose state has not changed are skipped,
    // which holds only as long as no other code colours them.
    const auto paint = [this](QLabel* label, std::size_t slot, bool red) {
        if (red_[slot] == red)
            return;
        red_[slot] = red;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, red ? kPureRed : palette().color(QPalette::WindowText));
        label->setPalette(pal);
    };
    for (std::size_t c = 0; c < 36; ++c) {
        // The texts are compared, not the numbers, so "1.0" and "1" count as different. With
        // marking off, both sides get false and return to the normal text colour.
        const bool differs = compare && ui().left_[c]->text() != ui().right_[c]->text();
        paint(ui().left_[c], c, differs && markLeft);
        paint(ui().right_[c], 36 + c, differs && markRight);
    }
}

// ---- Handlers ----------------------------------------------------------------------------

void TVX_Quicktuning::CB_AChange(int index) {
    ShowCurrentTuning(index);
    // A vehicle picked by hand may lead to the question whether a missing file should be created;
    // the rollback ends that permission with this call.
    const QScopedValueRollback offer(offerMissingFile_, true);
    LoadVehicleTunings(index);
}

void TVX_Quicktuning::E_SChange() {
    // Runs on every change of the search text. Without a match the current vehicle stays, and the
    // offer to create a missing file is not opened here, so passing a vehicle while typing does
    // not ask for one.
    const int found = names_->firstStartingWith(ui().E_S->text());
    if (found < 0)
        return;
    ui().CB_A->setCurrentIndex(found);
    ShowCurrentTuning(found);
    LoadVehicleTunings(found);
}

void TVX_Quicktuning::LB_GTClick(int row) {
    // The row is -1 when the list has no current entry; the display is then left as it is.
    if (row >= 0)
        ShowTuning(row, ui().CB_A->currentIndex());
}

void TVX_Quicktuning::E_NChange() {
    const QString text = ui().E_N->text();
    // The filter gets the last accepted text along with the new one and returns the text to keep
    // and the caret. lastName_ is updated at once so that the next key is judged against it.
    const TypedText typed = FilterTypedText(lastName_, text, kTuningNameMaxLength, nameAlphabet());
    lastName_ = typed.text;
    if (typed.beep)
        prompter_.beep();
    // Setting the same text again would move the caret for nothing, so an accepted text is left
    // alone.
    if (typed.text == text)
        return;
    ui().E_N->setText(typed.text);
    ui().E_N->setCursorPosition(typed.caret);
}

void TVX_Quicktuning::M_BChange() {
    if (filling_)
        return;
    const QString text = ui().M_B->toPlainText();
    const TypedText typed =
        FilterTypedText(lastDescription_, text, kTuningDescriptionMaxLength, nameAlphabet());
    lastDescription_ = typed.text;
    if (typed.beep)
        prompter_.beep();
    if (typed.text == text)
        return;
    // The corrected text would set off textChanged again and run this method a second time; the
    // flag stops that.
    filling_ = true;
    ui().M_B->setPlainText(typed.text);
    filling_ = false;
    // setPlainText puts the caret at the start, so it has to be placed again where the filter
    // wants it.
    QTextCursor cursor = ui().M_B->textCursor();
    cursor.setPosition(typed.caret);
    ui().M_B->setTextCursor(cursor);
}

void TVX_Quicktuning::CB_UClick() {
    ui().CB_S->setEnabled(ui().CB_U->isChecked());
    HighlightDifferences(ui().CB_U->isChecked());
}

void TVX_Quicktuning::CB_SChange() {
    HighlightDifferences(ui().CB_U->isChecked());
}

void TVX_Quicktuning::TS_SChange(int index) {
    // Captions, left values and right values change page together; a panel missed here would show
    // values beside the wrong captions.
    const bool first = index == 0;
    ui().P_S1->setVisible(first);
    ui().P_GT1->setVisible(first);
    ui().P_AT1->setVisible(first);
    ui().P_S2->setVisible(!first);
    ui().P_GT2->setVisible(!first);
    ui().P_AT2->setVisible(!first);
}

bool TVX_Quicktuning::checkLoaded(int vehicle) {
    // The test for 0 or more is needed because loadedVehicle_ is -1 when nothing is loaded: an
    // empty vehicle box, also -1, would otherwise count as loaded.
    if (vehicle >= 0 && vehicle == loadedVehicle_)
        return true;
    const QString name = ui().CB_A->itemText(vehicle);
    prompter_.error(vehicle >= 0 && !isPlainFileName(name) ? unsafeVehicleNameMessage(name)
                                                           : tuningsNotLoadedMessage(name));
    return false;
}

// On true, vehicle is the loaded one and entry is a valid index into file_.lines(), which the
// button handlers rely on. On false an error has been shown and the two values must not be used.
bool TVX_Quicktuning::checkSelection(int& vehicle, int& entry) {
    vehicle = ui().CB_A->currentIndex();
    if (!checkLoaded(vehicle))
        return false;
    entry = selectedRow(ui().LB_GT);
    if (entry < 0 || entry >= file_.count()) {
        prompter_.error(noSelectionMessage());
        return false;
    }
    return true;
}

// True means refused, the opposite sense of checkSelection. Callers write both in one condition,
// checkSelection first, since it fills the entry tested here.
bool TVX_Quicktuning::refuseStandard(int entry) {
    if (!isStandardTuning(file_.lines(), entry))
        return false;
    prompter_.information(protectedStandardMessage());
    return true;
}

// Takes the values straight from the state, not from the labels, because columns 15 and 16 are
// changed for display.
TuningRow TVX_Quicktuning::currentValues(int vehicle) const {
    TuningRow row;
    for (int c = 0; c < kColumnCount; ++c)
        row[static_cast<std::size_t>(c)] = state_.GetVehicleValue(vehicle, c);
    return row;
}

// Common end of all edits. An edit that changed nothing returns false without touching the file;
// after a write, the entry named by edit.selected is chosen.
bool TVX_Quicktuning::writeEdit(int vehicle, const TuningEdit& edit, bool show) {
    if (!edit.changed)
        return false;
    // Has to be read before the save, which rebuilds the list and may move the current row.
    const int before = ui().LB_GT->currentRow();
    const bool ok = SaveVehicleTunings(vehicle, edit.lines);
    if (!ok) {
        // The lists show the file as it is; the entry chosen before stays chosen.
        if (!(file_.count() == 0)) {
            const int entry = qBound(0, before, static_cast<int>(file_.count()) - 1);
            selectTuning(entry);
            ShowTuning(entry, vehicle);
        } else {
            clearTuningDisplay();
        }
        return false;
    }
    if (edit.selected >= 0 && edit.selected < file_.count()) {
        selectTuning(edit.selected);
        // Moves pass false: the entry is the same one, so text typed but not yet saved survives.
        // shownLine_ then keeps the old index, which BB_UClick notices and corrects.
        if (show)
            ShowTuning(edit.selected, vehicle);
    } else {
        selectTuning(-1);
        clearTuningDisplay();
    }
    return true;
}

void TVX_Quicktuning::BB_SClick() {
    const int v = ui().CB_A->currentIndex();
    // Only a loaded file is needed, not a selected entry, so a first tuning can be stored in an
    // empty file.
    if (!checkLoaded(v))
        return;
    writeEdit(v, AppendTuning(file_.lines(), TodayText(clock_()), currentValues(v)), true);
}

void TVX_Quicktuning::BB_OClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s) || refuseStandard(s))
        return;
    if (prompter_.ask(BoxKind::Warning, overwriteQuestion(ui().LB_GT->text(s)),
                      Button::Yes | Button::No) != Button::Yes)
        return;
    const QString today = TodayText(clock_());
    // The date question appears only when the shown date is not today's; any answer but yes keeps
    // the old date. The label P_E carries the result into the new line.
    if (ui().P_E->text() != today &&
        prompter_.ask(BoxKind::Confirmation,
                      QStringLiteral("Soll das Erstelldatum angepasst werden?"),
                      Button::Yes | Button::No) == Button::Yes)
        ui().P_E->setText(today);
    writeEdit(v,
              ReplaceTuning(file_.lines(), s, ui().M_B->toPlainText(), ui().P_E->text(),
                            currentValues(v)),
              true);
}

void TVX_Quicktuning::BB_AClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s) || refuseStandard(s))
        return;
    // A line without a name would start with its "|".
    if (ui().E_N->text().trimmed().isEmpty()) {
        prompter_.error(emptyTuningNameMessage());
        return;
    }
    if (nameTakenByOther(file_.lines(), s, ui().E_N->text())) {
        prompter_.error(nameTakenMessage());
        return;
    }
    // The values exactly as they were loaded for this entry.
    const TuningRow loaded = SplitTuningValues(TuningValuesPart(file_.lines()[s])).values;
    writeEdit(v,
              RewriteTuningHead(file_.lines(), s, ui().E_N->text(), ui().M_B->toPlainText(),
                                ui().P_E->text(), loaded),
              true);
}

void TVX_Quicktuning::BB_LClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s) || refuseStandard(s))
        return;
    if (prompter_.ask(BoxKind::Warning, deleteQuestion(ui().LB_GT->text(s)),
                      Button::Yes | Button::No) != Button::Yes)
        return;
    // When no entry remains to be selected, writeEdit blanks the display.
    writeEdit(v, DeleteTuning(file_.lines(), s), true);
}

void TVX_Quicktuning::BB_HClick() {
    int v = -1, s = -1;
    // Moving does not call refuseStandard, unlike editing and deleting. An impossible move is
    // expected as an unchanged edit, which writeEdit drops without a write.
    if (checkSelection(v, s))
        writeEdit(v, MoveTuningUp(file_.lines(), s), false);
}

void TVX_Quicktuning::BB_RClick() {
    int v = -1, s = -1;
    if (checkSelection(v, s))
        writeEdit(v, MoveTuningDown(file_.lines(), s), false);
}

void TVX_Quicktuning::BB_UClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s))
        return;
    // The row must hold what this entry of this vehicle's own file says.
    if (shownLine_ != s)
        ShowTuning(s, v);
    // value() returns a default row when none is cached, and the check below then decides on that.
    const TuningRow values = TuningValues.value(v);
    if (!canApplyTuning(values)) {
        prompter_.error(
            incompleteTuningRefusedMessage(ui().CB_A->itemText(v), TuningName(file_.lines()[s])));
        return;
    }
    if (prompter_.ask(BoxKind::Confirmation,
                      QStringLiteral("Wollen Sie die aktuellen Tuningwerte überschreiben?"),
                      Button::Yes | Button::No) != Button::Yes)
        return;
    // All changes made by ApplyTuningValues lie between beginStep and endStep so that they form
    // one undo step. An early return between the two would leave the step open.
    history_.beginStep(QStringLiteral("Tuning übernehmen"));
    ApplyTuningValues(state_, v, values);
    history_.endStep();
    ShowCurrentTuning(v);
    // The main window may stand on another vehicle than this dialog, so it is asked to show its
    // own vehicle again, not v.
    main_.ShowVehicle(main_.currentVehicle());
}

void TVX_Quicktuning::BB_EClick() {
    // This window only emits the request; opening the other window is left to whoever is connected
    // to the signal.
    emit windowRequested(ToolWindow::Export);
}

void TVX_Quicktuning::BB_IClick() {
    emit windowRequested(ToolWindow::Import);
}

void TVX_Quicktuning::BB_ZClick() {
    emit windowRequested(ToolWindow::Standard);
}

void TVX_Quicktuning::BB_VClick() {
    emit windowRequested(ToolWindow::Compare);
    // close() leads to closeEvent, which stores the vehicle and the entry, so a later showing
    // returns to them.
    close();
}

void TVX_Quicktuning::BB_CClick() {
    close();
}

} // namespace vexkor
