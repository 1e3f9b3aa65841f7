#include "tunings/U_VX_Quicktuning.h"

#include "context/undo_keys.h"
#include "core/date_texts.h"
#include "core/typed_text.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "handling/value_rules.h"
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

constexpr int kRowHeight = 20;
constexpr int kPageOneRows = 21; // columns 0-20; page 2 holds 21-35
const QColor kBackground(0xF0, 0xF0, 0xF0);
const QColor kPureRed(255, 0, 0);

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

const std::array<const char*, 36>& TVX_Quicktuning::rowCodes() {
    static const std::array<const char*, 36> codes = {
        "NA", "GW", "BM", "TR", "SX",  "SY", "SZ", "SG",  "TF", "TV", "TB", "GA",
        "MG", "MB", "MT", "AA", "MTY", "BK", "BV", "ABS", "ME", "FK", "DK", "FG",
        "OF", "UF", "FV", "AF", "SP",  "SF", "FW", "WD",  "HD", "FL", "HL", "AG"};
    return codes;
}

QString TVX_Quicktuning::rowCaption(int column) {
    return QString::fromUtf16(kCaptions[static_cast<std::size_t>(column)]);
}

TVX_Quicktuning::TVX_Quicktuning(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                                 TuningFileEvents& tuningFiles, Prompter& prompter, Clock clock,
                                 MainWindowApi& main)
    : QWidget(main.widget(), Qt::Dialog), state_(state), events_(events), history_(history),
      tuningFiles_(tuningFiles), prompter_(prompter), clock_(std::move(clock)), main_(main),
      file_(state.ProgramDir, tuningFiles, this) {
    setObjectName(QStringLiteral("TVX_Quicktuning"));
    setWindowTitle(QStringLiteral("Quicktuning"));
    useProgramLook(this, kBackground);
    setFixedSize(780, 622);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });
    addUndoKeys(this, history_);
    connectEvents();
}

void TVX_Quicktuning::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    buildControls();
    buildValueRows();
    connectControls();
}

void TVX_Quicktuning::buildControls() {
    L_BA =
        makeLabel(this, QStringLiteral("L_BA"), QStringLiteral("Fahrzeug:"), QRect(8, 10, 60, 20));
    CB_A = new QComboBox(this);
    CB_A->setObjectName(QStringLiteral("CB_A"));
    CB_A->setGeometry(70, 9, 190, 22);
    E_S = new SearchBox(QStringLiteral("Suche"), this);
    E_S->setObjectName(QStringLiteral("E_S"));
    E_S->setGeometry(268, 9, 110, 22);
    E_S->setMaxLength(14);
    E_S->setFrame(false);

    GB_ST = makeControl<QGroupBox>(this, "GB_ST", QStringLiteral(" Gespeicherte Tunings "),
                                   QRect(8, 40, 300, 512));
    L_BGT = makeLabel(GB_ST, QStringLiteral("L_BGT"),
                      QStringLiteral("Aktuell gespeicherte Tunings:"), QRect(10, 20, 280, 18));
    LB_GT = new TextList(GB_ST);
    LB_GT->setObjectName(QStringLiteral("LB_GT"));
    LB_GT->setGeometry(10, 40, 280, 178);
    LB_GT->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_GT->viewport()->installEventFilter(this);
    BB_H =
        makeButton(GB_ST, "BB_H", QStringLiteral("Nach oben"), QString(), QRect(10, 224, 136, 25));
    BB_R = makeButton(GB_ST, "BB_R", QStringLiteral("Nach unten"), QString(),
                      QRect(154, 224, 136, 25));

    GB_I = makeControl<QGroupBox>(GB_ST, "GB_I", QStringLiteral(" Tuning-Informationen "),
                                  QRect(10, 258, 280, 244));
    makeLabel(GB_I, QStringLiteral("L_BN"), QStringLiteral("Name:"), QRect(10, 24, 82, 20));
    E_N = new QLineEdit(GB_I);
    E_N->setObjectName(QStringLiteral("E_N"));
    E_N->setGeometry(94, 23, 176, 22);
    makeLabel(GB_I, QStringLiteral("L_BB"), QStringLiteral("Beschreibung:"), QRect(10, 52, 82, 20));
    M_B = new QPlainTextEdit(GB_I);
    M_B->setObjectName(QStringLiteral("M_B"));
    M_B->setGeometry(94, 52, 176, 112);
    M_B->installEventFilter(this);
    makeLabel(GB_I, QStringLiteral("L_BE"), QStringLiteral("Erstelldatum:"),
              QRect(10, 172, 82, 20));
    P_E = makeLabel(GB_I, QStringLiteral("P_E"), QString(), QRect(94, 171, 176, 22));
    P_E->setFrameShape(QFrame::Panel);
    P_E->setFrameShadow(QFrame::Sunken);
    P_E->setIndent(4);
    BB_A = makeButton(GB_I, "BB_A", QStringLiteral("Änderungen übernehmen"),
                      QStringLiteral(":/icons/ok.svg"), QRect(94, 206, 176, 25));

    GB_TW = makeControl<QGroupBox>(this, "GB_TW", QStringLiteral(" Tuning-Werte "),
                                   QRect(316, 40, 456, 512));
    TS_S = new QTabBar(GB_TW);
    TS_S->setObjectName(QStringLiteral("TS_S"));
    TS_S->addTab(QStringLiteral(" Seite 1 "));
    TS_S->addTab(QStringLiteral(" Seite 2 "));
    TS_S->setGeometry(10, 20, 170, 24);
    TS_S->setDrawBase(false);
    TS_S->setExpanding(false);
    P_S1 = new QWidget(GB_TW);
    P_S1->setObjectName(QStringLiteral("P_S1"));
    P_S1->setGeometry(10, 52, 168, kPageOneRows * kRowHeight);
    P_S2 = new QWidget(GB_TW);
    P_S2->setObjectName(QStringLiteral("P_S2"));
    P_S2->setGeometry(P_S1->geometry());
    P_S2->hide();
    GB_AT = makeControl<QGroupBox>(GB_TW, "GB_AT", QStringLiteral(" Aktuelles Tuning "),
                                   QRect(184, 32, 128, 446));
    GB_GT = makeControl<QGroupBox>(GB_TW, "GB_GT", QStringLiteral(" Gewähltes Tuning "),
                                   QRect(318, 32, 128, 446));
    const QRect pageInBox(4, 20, 120, kPageOneRows * kRowHeight);
    const auto page = [&](QGroupBox* box, const char* name, bool visible) {
        auto* panel = new QWidget(box);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setGeometry(pageInBox);
        panel->setVisible(visible);
        return panel;
    };
    P_AT1 = page(GB_AT, "P_AT1", true);
    P_AT2 = page(GB_AT, "P_AT2", false);
    P_GT1 = page(GB_GT, "P_GT1", true);
    P_GT2 = page(GB_GT, "P_GT2", false);
    CB_U = makeControl<QCheckBox>(GB_TW, "CB_U", QStringLiteral("Unterschiede hervorheben"),
                                  QRect(10, 484, 170, 20));
    CB_U->setChecked(true);
    CB_S = new QComboBox(GB_TW);
    CB_S->setObjectName(QStringLiteral("CB_S"));
    CB_S->addItems(
        {QStringLiteral("Links"), QStringLiteral("Rechts"), QStringLiteral("Beidseitig")});
    CB_S->setCurrentIndex(1);
    CB_S->setGeometry(184, 483, 128, 22);

    BB_S = makeButton(this, "BB_S", QStringLiteral("Aktuelles Tuning neu speichern"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(8, 560, 184, 25));
    BB_O = makeButton(this, "BB_O", QStringLiteral("Geladenes Tuning ersetzen"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(196, 560, 170, 25));
    BB_L = makeButton(this, "BB_L", QStringLiteral("Gespeichertes Tuning löschen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect(370, 560, 190, 25));
    BB_U = makeButton(this, "BB_U", QStringLiteral("Gespeichertes Tuning übernehmen"),
                      QStringLiteral(":/icons/ok.svg"), QRect(564, 560, 208, 25));
    BB_E = makeButton(this, "BB_E", QStringLiteral("Tunings exportieren"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(8, 590, 150, 25));
    BB_I = makeButton(this, "BB_I", QStringLiteral("Tunings importieren"),
                      QStringLiteral(":/icons/laden.svg"), QRect(162, 590, 150, 25));
    BB_Z = makeButton(this, "BB_Z", QStringLiteral("Standard-Werte laden"),
                      QStringLiteral(":/icons/laden.svg"), QRect(316, 590, 150, 25));
    BB_V = makeButton(this, "BB_V", QStringLiteral("Zum Vergleichen wechseln"),
                      QStringLiteral(":/icons/vergleichen.svg"), QRect(470, 590, 176, 25));
    BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect(650, 590, 122, 25));
}

void TVX_Quicktuning::buildValueRows() {
    const auto& codes = rowCodes();
    for (int c = 0; c < kColumnCount; ++c) {
        const bool first = c < kPageOneRows;
        const int y = (first ? c : c - kPageOneRows) * kRowHeight;
        const QString code = QString::fromLatin1(codes[static_cast<std::size_t>(c)]);
        const auto i = static_cast<std::size_t>(c);
        captions_[i] = makeLabel(first ? P_S1 : P_S2, QStringLiteral("L_B") + code, rowCaption(c),
                                 QRect(0, y, 164, kRowHeight), Qt::AlignRight | Qt::AlignVCenter);
        left_[i] = makeLabel(first ? P_AT1 : P_AT2, QStringLiteral("L_AT") + code,
                             QStringLiteral("0"), QRect(0, y, 120, kRowHeight), Qt::AlignCenter);
        right_[i] = makeLabel(first ? P_GT1 : P_GT2, QStringLiteral("L_GT") + code,
                              QStringLiteral("0"), QRect(0, y, 120, kRowHeight), Qt::AlignCenter);
    }
}

void TVX_Quicktuning::connectControls() {
    connect(CB_A, &QComboBox::activated, this, &TVX_Quicktuning::CB_AChange);
    connect(E_S, &QLineEdit::textChanged, this, &TVX_Quicktuning::E_SChange);
    E_S->followPlaceholderRules();
    // A choice by mouse or keys shows the tuning; a click on the chosen entry shows it again.
    connect(LB_GT->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                rowChangedByPress_ = true;
                LB_GTClick(current.row());
            });
    connect(LB_GT, &TextList::clicked, this, [this](const QModelIndex& index) {
        if (!rowChangedByPress_)
            LB_GTClick(index.row());
        rowChangedByPress_ = false;
    });
    connect(E_N, &QLineEdit::textEdited, this, &TVX_Quicktuning::E_NChange);
    connect(M_B, &QPlainTextEdit::textChanged, this, &TVX_Quicktuning::M_BChange);
    connect(CB_U, &QCheckBox::clicked, this, &TVX_Quicktuning::CB_UClick);
    connect(CB_S, &QComboBox::activated, this, &TVX_Quicktuning::CB_SChange);
    connect(TS_S, &QTabBar::currentChanged, this, &TVX_Quicktuning::TS_SChange);
    connect(BB_S, &QPushButton::clicked, this, &TVX_Quicktuning::BB_SClick);
    connect(BB_O, &QPushButton::clicked, this, &TVX_Quicktuning::BB_OClick);
    connect(BB_A, &QPushButton::clicked, this, &TVX_Quicktuning::BB_AClick);
    connect(BB_L, &QPushButton::clicked, this, &TVX_Quicktuning::BB_LClick);
    connect(BB_H, &QPushButton::clicked, this, &TVX_Quicktuning::BB_HClick);
    connect(BB_R, &QPushButton::clicked, this, &TVX_Quicktuning::BB_RClick);
    connect(BB_U, &QPushButton::clicked, this, &TVX_Quicktuning::BB_UClick);
    connect(BB_E, &QPushButton::clicked, this, &TVX_Quicktuning::BB_EClick);
    connect(BB_I, &QPushButton::clicked, this, &TVX_Quicktuning::BB_IClick);
    connect(BB_Z, &QPushButton::clicked, this, &TVX_Quicktuning::BB_ZClick);
    connect(BB_V, &QPushButton::clicked, this, &TVX_Quicktuning::BB_VClick);
    connect(BB_C, &QPushButton::clicked, this, &TVX_Quicktuning::BB_CClick);
}

void TVX_Quicktuning::connectEvents() {
    connect(&events_, &DocumentEvents::documentReplaced, this, &TVX_Quicktuning::documentReplaced);
    connect(&events_, &DocumentEvents::valuesChanged, this, &TVX_Quicktuning::valuesChanged);
    connect(&file_, &TuningFile::reloaded, this, &TVX_Quicktuning::fileReloaded);
}

bool TVX_Quicktuning::eventFilter(QObject* watched, QEvent* event) {
    if (built_ && watched == LB_GT->viewport() && event->type() == QEvent::MouseButtonPress)
        rowChangedByPress_ = false; // a press that changes the row sets it again
    if (built_ && watched == M_B && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // the description holds no line breaks
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Showing and closing -----------------------------------------------------------------

void TVX_Quicktuning::refillVehicles() {
    const QStringList names = main_.vehicleNames();
    CB_A->clear();
    CB_A->addItems(names);
    TuningValues = QVector<TuningRow>(names.size());
    loadedVehicle_ = -1;
    file_.clear();
}

void TVX_Quicktuning::showWindow() {
    ensureBuilt();
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    refillVehicles();
    const int mainVehicle = main_.currentVehicle();
    int v = setting_.FirstShow ? mainVehicle : setting_.VehicleIndex;
    setting_.FirstShow = false;
    // A vehicle the box no longer has (another file was loaded meanwhile): the main window's.
    if (v < 0 || v >= CB_A->count())
        v = mainVehicle;
    if (v < 0 || v >= CB_A->count())
        v = CB_A->count() > 0 ? 0 : -1;
    CB_A->setCurrentIndex(v);
    ShowCurrentTuning(v);
    // Loaded without showing entry 0 first: its warning would come twice.
    bool loaded = false;
    {
        const QScopedValueRollback offer(offerMissingFile_, true);
        loaded = loadLines(v, TuningReport::Boxes);
    }
    if (loaded) {
        if ((file_.count() == 0)) {
            clearTuningDisplay();
        } else {
            const int remembered = setting_.TuningIndex;
            const int entry = remembered >= 0 && remembered < file_.count() ? remembered : 0;
            selectTuning(entry);
            ShowTuning(entry, v);
        }
    }
    showCentredOn(this, main_.widget());
}

void TVX_Quicktuning::showWindowFor(int vehicle) {
    showWindow();
    if (vehicle < 0 || vehicle >= CB_A->count() || vehicle == CB_A->currentIndex())
        return;
    CB_A->setCurrentIndex(vehicle);
    CB_AChange(vehicle);
}

void TVX_Quicktuning::closeEvent(QCloseEvent* event) {
    if (built_) {
        setting_.SearchText = E_S->text();
        setting_.VehicleIndex = CB_A->currentIndex();
        setting_.TuningIndex = LB_GT->currentRow();
    }
    QWidget::closeEvent(event);
}

void TVX_Quicktuning::documentReplaced() {
    if (!built_)
        return;
    const QString shown = CB_A->currentText();
    refillVehicles();
    {
        const QSignalBlocker blocker(LB_GT->selectionModel());
        file_.clear();
        LB_GT->clear();
    }
    clearTuningDisplay();
    // Hidden: the vehicle list follows at once (the other windows read it), the file is
    // loaded again on the next showing.
    if (!isVisible())
        return;
    int v = CB_A->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (v < 0)
        v = main_.currentVehicle();
    if (v < 0 || v >= CB_A->count())
        v = CB_A->count() > 0 ? 0 : -1;
    CB_A->setCurrentIndex(v);
    ShowCurrentTuning(v);
    LoadVehicleTunings(v);
}

void TVX_Quicktuning::valuesChanged(const ValueCells& cells) {
    if (built_ && isVisible() && touchesVehicle(cells, CB_A->currentIndex()))
        ShowCurrentTuning(CB_A->currentIndex());
}

void TVX_Quicktuning::fileReloaded() {
    if (!built_ || loadedVehicle_ < 0)
        return;
    // Another window wrote the file shown here and it was read again: the lists follow,
    // keeping the chosen entry.
    const int v = loadedVehicle_;
    const int row = LB_GT->currentRow();
    const QString name = row >= 0 ? LB_GT->text(row) : QString();
    {
        const QSignalBlocker blocker(LB_GT->selectionModel());
        LB_GT->clear();
        if (file_.isLoaded())
            LB_GT->setTexts(file_.names());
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
    if (row >= 0 && row < names.size() && names[row] == name)
        entry = row;
    else if (!name.isEmpty())
        entry = static_cast<int>(names.indexOf(name));
    if (entry < 0)
        entry = qBound(0, row, static_cast<int>(names.size()) - 1);
    selectTuning(entry);
    ShowTuning(entry, v, TuningReport::Silent);
}

// ---- The store's operations --------------------------------------------------------------

QStringList TVX_Quicktuning::vehicleNames() const {
    QStringList names;
    if (!CB_A)
        return names;
    for (int i = 0; i < CB_A->count(); ++i)
        names << CB_A->itemText(i);
    return names;
}

int TVX_Quicktuning::currentVehicle() const {
    return CB_A ? CB_A->currentIndex() : -1;
}

void TVX_Quicktuning::selectVehicle(int vehicle) {
    ensureBuilt();
    if (vehicle >= 0 && vehicle < CB_A->count())
        CB_A->setCurrentIndex(vehicle);
}

QStringList TVX_Quicktuning::tuningNames() const {
    QStringList names;
    if (!LB_GT)
        return names;
    for (int i = 0; i < LB_GT->count(); ++i)
        names << LB_GT->text(i);
    return names;
}

int TVX_Quicktuning::selectedTuning() const {
    return LB_GT ? selectedRow(LB_GT) : -1;
}

void TVX_Quicktuning::report(BoxKind kind, const QString& text, TuningReport how) {
    if (how == TuningReport::Boxes)
        prompter_.ask(kind, text, Button::Ok);
    else
        lastMessages_ << text;
}

void TVX_Quicktuning::clearTuningDisplay() {
    filling_ = true;
    E_N->clear();
    M_B->clear();
    filling_ = false;
    lastName_.clear();
    lastDescription_.clear();
    P_E->clear();
    shownLine_ = -1;
    for (QLabel* label : right_)
        label->clear();
    HighlightDifferences(CB_U->isChecked());
}

void TVX_Quicktuning::selectTuning(int index) {
    const QSignalBlocker blocker(LB_GT->selectionModel());
    LB_GT->setCurrentRow(index);
}

bool TVX_Quicktuning::loadLines(int vehicle, TuningReport how) {
    ensureBuilt();
    lastMessages_.clear();
    const QSignalBlocker blocker(LB_GT->selectionModel());
    file_.clear();
    LB_GT->clear();
    loadedVehicle_ = -1;
    if (vehicle < 0 || vehicle >= CB_A->count()) {
        clearTuningDisplay();
        return false;
    }
    const QString name = CB_A->itemText(vehicle);
    bool told = false;
    if (!file_.load(name) && file_.failure() == TuningLoadError::FileMissing &&
        how == TuningReport::Boxes && offerMissingFile_) {
        // "Nein", or a failure already told: no second box.
        told = !offerTuningFile(vehicle, name);
        if (!told)
            file_.load(name);
    }
    if (!file_.isLoaded()) {
        clearTuningDisplay();
        if (vehicle < TuningValues.size())
            TuningValues[vehicle] = TuningRow();
        if (!told) {
            for (const QString& error : file_.errors())
                report(BoxKind::Error, error, how);
        }
        return false;
    }
    LB_GT->setTexts(file_.names());
    loadedVehicle_ = vehicle;
    if (!file_.warning().isEmpty())
        report(BoxKind::Warning, file_.warning(), how);
    return true;
}

// A vehicle a mod added has no tuning file yet: its Standard line, with the values the
// handling file holds on disk, as vexkor-tunings writes it.
bool TVX_Quicktuning::offerTuningFile(int vehicle, const QString& name) {
    if (!vexkor::offerTuningFile(prompter_, state_.ProgramDir, state_.HandlingPath, vehicle, name,
                                 TodayText(clock_())))
        return false;
    Q_EMIT tuningFiles_.fileWritten(name, this);
    return true;
}

bool TVX_Quicktuning::LoadVehicleTunings(int vehicle, TuningReport how) {
    if (!loadLines(vehicle, how))
        return false;
    if ((file_.count() == 0)) {
        clearTuningDisplay();
        return true;
    }
    selectTuning(0);
    showLine(0, vehicle, how);
    return true;
}

void TVX_Quicktuning::ShowTuning(int line, int vehicle, TuningReport how) {
    ensureBuilt();
    lastMessages_.clear();
    showLine(line, vehicle, how);
}

void TVX_Quicktuning::showLine(int line, int vehicle, TuningReport how) {
    if (line < 0 || line >= file_.count() || vehicle < 0 || vehicle >= TuningValues.size()) {
        clearTuningDisplay();
        return;
    }
    const TuningLineParts parts = CutTuningLine(file_.lines()[line]);
    filling_ = true;
    E_N->setText(parts.name);
    M_B->setPlainText(parts.description);
    filling_ = false;
    lastName_ = parts.name;
    lastDescription_ = parts.description;
    P_E->setText(parts.date);
    shownLine_ = line;
    const SplitValues split = SplitTuningValues(parts.values);
    TuningValues[vehicle] = split.values;
    if (split.incomplete)
        report(BoxKind::Warning, incompleteTuningWarning(CB_A->itemText(vehicle)), how);
    ShowSelectedTuning(vehicle);
}

QString TVX_Quicktuning::GetTuningValue(int vehicle, int column) const {
    if (vehicle < 0 || vehicle >= TuningValues.size() || column < 0 || column >= kColumnCount)
        return {};
    return TuningValues[vehicle][static_cast<std::size_t>(column)];
}

bool TVX_Quicktuning::SaveVehicleTunings(int vehicle, const QStringList& lines, TuningReport how) {
    ensureBuilt();
    if (vehicle < 0 || vehicle >= CB_A->count())
        return false;
    const QString name = CB_A->itemText(vehicle);
    if (vehicle != loadedVehicle_) {
        report(BoxKind::Error,
               isPlainFileName(name) ? tuningsNotLoadedMessage(name)
                                     : unsafeVehicleNameMessage(name),
               how);
        return false;
    }
    const int row = LB_GT->currentRow();
    // The file reads itself back, so the lists show what it holds whether the write went
    // through or not (a file changed by another program is so loaded again).
    const bool written = file_.save(lines);
    for (const QString& error : file_.errors())
        report(BoxKind::Error, error, how);
    {
        const QSignalBlocker blocker(LB_GT->selectionModel());
        LB_GT->clear();
        if (file_.isLoaded()) {
            LB_GT->setTexts(file_.names());
            LB_GT->setCurrentRow(qMin(row, file_.count() - 1));
        } else {
            loadedVehicle_ = -1;
        }
    }
    return written;
}

void TVX_Quicktuning::ShowCurrentTuning(int vehicle) {
    ensureBuilt();
    const bool exists = vehicle >= 0 && vehicle < state_.doc.vehicleCount();
    for (int c = 0; c < kColumnCount; ++c)
        left_[static_cast<std::size_t>(c)]->setText(
            exists ? shownValue(c, state_.GetVehicleValue(vehicle, c)) : QString());
    HighlightDifferences(CB_U->isChecked());
}

void TVX_Quicktuning::ShowSelectedTuning(int vehicle) {
    ensureBuilt();
    for (int c = 0; c < kColumnCount; ++c)
        right_[static_cast<std::size_t>(c)]->setText(shownValue(c, GetTuningValue(vehicle, c)));
    HighlightDifferences(CB_U->isChecked());
}

void TVX_Quicktuning::HighlightDifferences(bool on) {
    ensureBuilt();
    const int side = CB_S->currentIndex();
    const bool markLeft = on && (side == 0 || side == 2);
    const bool markRight = on && (side == 1 || side == 2);
    // Nothing to compare with while no tuning is shown (empty file, failed load).
    const bool compare = shownLine_ >= 0;
    const auto paint = [this](QLabel* label, std::size_t slot, bool red) {
        if (red_[slot] == red)
            return;
        red_[slot] = red;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, red ? kPureRed : palette().color(QPalette::WindowText));
        label->setPalette(pal);
    };
    for (std::size_t c = 0; c < 36; ++c) {
        const bool differs = compare && left_[c]->text() != right_[c]->text();
        paint(left_[c], c, differs && markLeft);
        paint(right_[c], 36 + c, differs && markRight);
    }
}

// ---- Handlers ----------------------------------------------------------------------------

void TVX_Quicktuning::CB_AChange(int index) {
    ShowCurrentTuning(index);
    const QScopedValueRollback offer(offerMissingFile_, true);
    LoadVehicleTunings(index);
}

void TVX_Quicktuning::E_SChange() {
    const QString text = E_S->text();
    if (text.isEmpty())
        return;
    for (int i = 0; i < CB_A->count(); ++i) {
        if (!CB_A->itemText(i).startsWith(text, Qt::CaseSensitive))
            continue;
        CB_A->setCurrentIndex(i);
        ShowCurrentTuning(i);
        LoadVehicleTunings(i);
        return;
    }
}

void TVX_Quicktuning::LB_GTClick(int row) {
    if (row >= 0)
        ShowTuning(row, CB_A->currentIndex());
}

void TVX_Quicktuning::E_NChange() {
    const QString text = E_N->text();
    const TypedText typed = FilterTypedText(lastName_, text, kTuningNameMaxLength, nameAlphabet());
    lastName_ = typed.text;
    if (typed.beep)
        prompter_.beep();
    if (typed.text == text)
        return;
    E_N->setText(typed.text);
    E_N->setCursorPosition(typed.caret);
}

void TVX_Quicktuning::M_BChange() {
    if (filling_)
        return;
    const QString text = M_B->toPlainText();
    const TypedText typed =
        FilterTypedText(lastDescription_, text, kTuningDescriptionMaxLength, nameAlphabet());
    lastDescription_ = typed.text;
    if (typed.beep)
        prompter_.beep();
    if (typed.text == text)
        return;
    filling_ = true;
    M_B->setPlainText(typed.text);
    filling_ = false;
    QTextCursor cursor = M_B->textCursor();
    cursor.setPosition(typed.caret);
    M_B->setTextCursor(cursor);
}

void TVX_Quicktuning::CB_UClick() {
    CB_S->setEnabled(CB_U->isChecked());
    HighlightDifferences(CB_U->isChecked());
}

void TVX_Quicktuning::CB_SChange() {
    HighlightDifferences(CB_U->isChecked());
}

void TVX_Quicktuning::TS_SChange(int index) {
    const bool first = index == 0;
    P_S1->setVisible(first);
    P_GT1->setVisible(first);
    P_AT1->setVisible(first);
    P_S2->setVisible(!first);
    P_GT2->setVisible(!first);
    P_AT2->setVisible(!first);
}

bool TVX_Quicktuning::checkLoaded(int vehicle) {
    if (vehicle >= 0 && vehicle == loadedVehicle_)
        return true;
    const QString name = CB_A->itemText(vehicle);
    prompter_.error(vehicle >= 0 && !isPlainFileName(name) ? unsafeVehicleNameMessage(name)
                                                           : tuningsNotLoadedMessage(name));
    return false;
}

bool TVX_Quicktuning::checkSelection(int& vehicle, int& entry) {
    vehicle = CB_A->currentIndex();
    if (!checkLoaded(vehicle))
        return false;
    entry = selectedRow(LB_GT);
    if (entry < 0 || entry >= file_.count()) {
        prompter_.error(noSelectionMessage());
        return false;
    }
    return true;
}

bool TVX_Quicktuning::refuseStandard(int entry) {
    if (!isStandardTuning(file_.lines(), entry))
        return false;
    prompter_.information(protectedStandardMessage());
    return true;
}

TuningRow TVX_Quicktuning::currentValues(int vehicle) const {
    TuningRow row;
    for (int c = 0; c < kColumnCount; ++c)
        row[static_cast<std::size_t>(c)] = state_.GetVehicleValue(vehicle, c);
    return row;
}

bool TVX_Quicktuning::writeEdit(int vehicle, const TuningEdit& edit, bool show) {
    if (!edit.changed)
        return false;
    const int before = LB_GT->currentRow();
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
        if (show)
            ShowTuning(edit.selected, vehicle);
    } else {
        selectTuning(-1);
        clearTuningDisplay();
    }
    return true;
}

void TVX_Quicktuning::BB_SClick() {
    const int v = CB_A->currentIndex();
    if (!checkLoaded(v))
        return;
    writeEdit(v, AppendTuning(file_.lines(), TodayText(clock_()), currentValues(v)), true);
}

void TVX_Quicktuning::BB_OClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s) || refuseStandard(s))
        return;
    if (prompter_.ask(BoxKind::Warning, overwriteQuestion(LB_GT->text(s)),
                      Button::Yes | Button::No) != Button::Yes)
        return;
    const QString today = TodayText(clock_());
    if (P_E->text() != today &&
        prompter_.ask(BoxKind::Confirmation,
                      QStringLiteral("Soll das Erstelldatum angepasst werden?"),
                      Button::Yes | Button::No) == Button::Yes)
        P_E->setText(today);
    writeEdit(v, ReplaceTuning(file_.lines(), s, M_B->toPlainText(), P_E->text(), currentValues(v)),
              true);
}

void TVX_Quicktuning::BB_AClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s) || refuseStandard(s))
        return;
    // A line without a name would start with its "|".
    if (E_N->text().trimmed().isEmpty()) {
        prompter_.error(emptyTuningNameMessage());
        return;
    }
    if (nameTakenByOther(file_.lines(), s, E_N->text())) {
        prompter_.error(nameTakenMessage());
        return;
    }
    // The values exactly as they were loaded for this entry.
    const TuningRow loaded = SplitTuningValues(TuningValuesPart(file_.lines()[s])).values;
    writeEdit(
        v,
        RewriteTuningHead(file_.lines(), s, E_N->text(), M_B->toPlainText(), P_E->text(), loaded),
        true);
}

void TVX_Quicktuning::BB_LClick() {
    int v = -1, s = -1;
    if (!checkSelection(v, s) || refuseStandard(s))
        return;
    if (prompter_.ask(BoxKind::Warning, deleteQuestion(LB_GT->text(s)), Button::Yes | Button::No) !=
        Button::Yes)
        return;
    writeEdit(v, DeleteTuning(file_.lines(), s), true);
}

void TVX_Quicktuning::BB_HClick() {
    int v = -1, s = -1;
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
    const TuningRow values = v < TuningValues.size() ? TuningValues[v] : TuningRow();
    if (!canApplyTuning(values)) {
        prompter_.error(
            incompleteTuningRefusedMessage(CB_A->itemText(v), TuningName(file_.lines()[s])));
        return;
    }
    if (prompter_.ask(BoxKind::Confirmation,
                      QStringLiteral("Wollen Sie die aktuellen Tuningwerte überschreiben?"),
                      Button::Yes | Button::No) != Button::Yes)
        return;
    history_.beginStep(QStringLiteral("Tuning übernehmen"));
    ApplyTuningValues(state_, v, values);
    history_.endStep();
    ShowCurrentTuning(v);
    main_.ShowVehicle(main_.currentVehicle());
}

void TVX_Quicktuning::BB_EClick() {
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
    close();
}

void TVX_Quicktuning::BB_CClick() {
    close();
}

} // namespace vexkor
