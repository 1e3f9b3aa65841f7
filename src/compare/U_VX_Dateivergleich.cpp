#include "compare/U_VX_Dateivergleich.h"

#include "context/undo_keys.h"
#include "core/path_ops.h"
#include "core/prompter.h"
#include "handling/added_lines.h"
#include "handling/field_catalogue.h"
#include "handling/handling_load.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/long_work.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "saving/copy_sources.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <bit>

namespace vexkor {
namespace {

// Reading the right file, per byte (as the load's), and comparing, per vehicle of both
// files (bench_file_comparison).
constexpr WorkPace kReadPace{3.0};
constexpr WorkPace kComparePace{1000.0};

constexpr int kKindRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

QString originalCaption() {
    return QStringLiteral("Originaldatei, wie sie jetzt gespeichert ist");
}

QString compareTitle() {
    return QStringLiteral("Dateien vergleichen");
}

// The load's warnings about the right file in one box after it, not one box each: the
// file is only looked at, and nothing of it is saved.
class GatheringPrompter : public Prompter {
public:
    explicit GatheringPrompter(Prompter& to) : to_(to) {}
    Button ask(BoxKind kind, const QString& text, Buttons buttons, Button preselected) override {
        if (kind == BoxKind::Warning && buttons == Buttons(Button::Ok)) {
            warnings_.append(text);
            return Button::Ok;
        }
        return to_.ask(kind, text, buttons, preselected);
    }
    Button question(BoxKind kind, const QString& text, Buttons buttons, Button escape,
                    Button preselected) override {
        return to_.question(kind, text, buttons, escape, preselected);
    }
    void beep() override { to_.beep(); }
    void tell(const QString& file) {
        if (warnings_.isEmpty())
            return;
        to_.warning(
            QStringLiteral("Beim Lesen von '%1' für den Vergleich:\n\r%2")
                .arg(QDir::toNativeSeparators(file), warnings_.join(QStringLiteral("\n\r"))));
    }

private:
    Prompter& to_;
    QStringList warnings_;
};

// Vehicle rows stand out from their values; a vehicle of one side only in italics.
class DifferenceMarks : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto kind =
            static_cast<DifferenceTree::RowKind>(index.data(DifferenceTree::KindRole).toInt());
        if (kind == DifferenceTree::RowKind::Record) {
            option->font.setBold(true);
        } else if (kind != DifferenceTree::RowKind::Value) {
            option->font.setItalic(true);
            option->palette.setColor(QPalette::Text, QColor(0x80, 0x40, 0x00));
        }
    }
};

QString notTakenMessage(int count) {
    return (count == 1 ? QStringLiteral("1 Wert wurde nicht übernommen")
                       : QStringLiteral("%1 Werte wurden nicht übernommen").arg(count)) +
           QStringLiteral(": Die geladene Datei hat an seiner Stelle nichts, das ihn aufnehmen "
                          "könnte (eine kürzere Zeile, eine fehlende Motorrad-, Boots- oder "
                          "Flugzeile), oder ihr Text dort ist keine Zahl.");
}

bool hasVehicleNamed(const HandlingDocument& doc, const QString& name) {
    for (int v = 0; v < doc.vehicleCount(); ++v) {
        if (doc.textView(v, ColName) == name)
            return true;
    }
    return false;
}

// The right file's lines of the vehicle, as that file holds them.
NewVehicle newVehicleOf(const HandlingDocument& right, int vehicle) {
    NewVehicle v;
    v.line = right.LB_D.value(right.LB_IDL.value(vehicle).toInt());
    for (const RecordKind kind : {RecordKind::Bike, RecordKind::Boat, RecordKind::Flying}) {
        const int line = right.sectionLine(vehicle, kind);
        if (line >= 0)
            v.sectionLines.append(right.LB_D.value(line));
    }
    return v;
}

} // namespace

TVX_Dateivergleich::TVX_Dateivergleich(ProgramState& state, DocumentEvents& events,
                                       ValueHistory& history, Prompter& prompter,
                                       FileDialogs& fileDialogs, MainWindowApi& main)
    : QWidget(main.widget(), Qt::Window), state_(state), events_(events), history_(history),
      prompter_(prompter), fileDialogs_(fileDialogs), main_(main) {
    setObjectName(QStringLiteral("TVX_Dateivergleich"));
    setWindowTitle(compareTitle());
    connect(&events_, &DocumentEvents::valuesChanged, this, &TVX_Dateivergleich::valuesChanged);
    connect(&events_, &DocumentEvents::documentReplaced, this,
            &TVX_Dateivergleich::documentReplaced);
    // The original was written: what is on disk now is what the comparison is about.
    connect(&events_, &DocumentEvents::documentSaved, this, [this] {
        if (shownSource_ == 0 && tree_.hasComparison())
            stale_ = true;
        if (stale_ && isVisible())
            compareChosen();
    });
    connect(&tree_, &DifferenceTree::rowsRebuilt, this, [this] {
        if (ui_.isBuilt()) {
            updateCounts();
            updateButtons();
        }
    });
}

TVX_Dateivergleich::~TVX_Dateivergleich() = default;

void TVX_Dateivergleich::build(Controls& u) {
    useProgramFont(this);
    resize(760, 500);
    setMinimumSize(600, 300);
    addUndoKeys(this, history_);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });

    u.L_DQ = makeControl<QLabel>(this, "L_DQ", QStringLiteral("&Vergleichen mit:"), QRect());
    u.CB_DQ = new QComboBox(this);
    u.CB_DQ->setObjectName(QStringLiteral("CB_DQ"));
    u.CB_DQ->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    u.L_DQ->setBuddy(u.CB_DQ);
    u.BB_DA = makeButton(this, "BB_DA", QStringLiteral("Andere Datei …"),
                         QStringLiteral(":/icons/durchsuchen.svg"), QRect());
    u.BB_DA->setToolTip(QStringLiteral("Eine andere Handling-Datei zum Vergleich wählen"));
    u.BB_AK = makeButton(this, "BB_AK", QStringLiteral("Neu lesen"),
                         QStringLiteral(":/icons/laden.svg"), QRect());
    u.BB_AK->setToolTip(QStringLiteral("Die Datei rechts neu lesen und neu vergleichen"));

    u.L_F = makeControl<QLabel>(this, "L_F", QStringLiteral("&Filter:"), QRect());
    u.E_F = new QLineEdit(this);
    u.E_F->setObjectName(QStringLiteral("E_F"));
    u.E_F->setPlaceholderText(QStringLiteral("Fahrzeugname"));
    u.E_F->setClearButtonEnabled(true);
    u.L_F->setBuddy(u.E_F);
    u.L_NU = makeControl<QLabel>(this, "L_NU", QStringLiteral("&Nur Unterschiede in:"), QRect());
    u.CB_NU = new QComboBox(this);
    u.CB_NU->setObjectName(QStringLiteral("CB_NU"));
    u.CB_NU->addItems({QStringLiteral("allen Werten"), QStringLiteral("Werte 1"),
                       QStringLiteral("Werte 2"), QStringLiteral("Werte 3"),
                       QStringLiteral("Details"), QStringLiteral("Sonderdaten"),
                       QStringLiteral("Animationsgruppen")});
    u.L_NU->setBuddy(u.CB_NU);

    u.L_Z = makeControl<QLabel>(this, "L_Z", QString(), QRect());
    u.LB_DV = new QTreeView(this);
    u.LB_DV->setObjectName(QStringLiteral("LB_DV"));
    u.LB_DV->setModel(&tree_);
    u.LB_DV->setItemDelegate(new DifferenceMarks(u.LB_DV));
    u.LB_DV->setSelectionBehavior(QAbstractItemView::SelectRows);
    u.LB_DV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    u.LB_DV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u.LB_DV->setUniformRowHeights(true);
    u.LB_DV->setAllColumnsShowFocus(true);
    // Fixed widths: a tree of many thousand rows must not be measured. The first column
    // takes the longest value caption below its vehicle.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int caption = 14 * digit;
    for (int column = 1; column < kCellColumns; ++column)
        caption = std::max(caption, fontMetrics().horizontalAdvance(comparedValueCaption(column)));
    u.LB_DV->header()->resizeSection(DifferenceTree::NameSection,
                                     caption + 2 * u.LB_DV->indentation() + 2 * digit);
    u.LB_DV->header()->resizeSection(DifferenceTree::LeftSection, 22 * digit);
    u.LB_DV->header()->setStretchLastSection(true);

    u.BB_UE = makeButton(this, "BB_UE", QStringLiteral("Übernehmen"),
                         QStringLiteral(":/icons/zurueck.svg"), QRect());
    u.BB_UE->setToolTip(QStringLiteral("Die gewählten Werte, oder alle abweichenden Werte der "
                                       "gewählten Fahrzeuge, von rechts in die geladene Datei "
                                       "übernehmen"));
    u.BB_FH = makeButton(this, "BB_FH", QStringLiteral("Fahrzeug hinzufügen"),
                         QStringLiteral(":/icons/hinzufuegen.svg"), QRect());
    u.BB_FH->setToolTip(QStringLiteral("Die gewählten Fahrzeuge, die es nur rechts gibt, mit "
                                       "ihren Motorrad-, Boots- und Flugzeilen an die geladene "
                                       "Datei anfügen"));
    u.BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                        QStringLiteral(":/icons/abbrechen.svg"), QRect());

    connect(u.CB_DQ, &QComboBox::activated, this, &TVX_Dateivergleich::CB_DQChange);
    connect(u.BB_DA, &QPushButton::clicked, this, &TVX_Dateivergleich::BB_DAClick);
    connect(u.BB_AK, &QPushButton::clicked, this, &TVX_Dateivergleich::BB_AKClick);
    connect(u.E_F, &QLineEdit::textChanged, this, &TVX_Dateivergleich::E_FChange);
    connect(u.CB_NU, &QComboBox::activated, this, &TVX_Dateivergleich::CB_NUChange);
    connect(u.BB_UE, &QPushButton::clicked, this, &TVX_Dateivergleich::BB_UEClick);
    connect(u.BB_FH, &QPushButton::clicked, this, &TVX_Dateivergleich::BB_FHClick);
    connect(u.BB_C, &QPushButton::clicked, this, &TVX_Dateivergleich::BB_CClick);
    connect(u.LB_DV, &QTreeView::doubleClicked, this, &TVX_Dateivergleich::LB_DVDblClick);
    connect(u.LB_DV->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TVX_Dateivergleich::updateButtons);
    updateCounts();
    updateButtons();
}

void TVX_Dateivergleich::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void TVX_Dateivergleich::layOut() {
    Controls* u = ui_.ifBuilt();
    if (!u)
        return;
    const int margin = 8;
    const int gap = 6;
    const int rowHeight = 25;
    const auto widthOf = [](const QWidget* w, int least) {
        return std::max(least, w->sizeHint().width());
    };
    int y = margin;
    const int labelWidth = std::max(widthOf(u->L_DQ, 0), widthOf(u->L_F, 0));
    u->L_DQ->setGeometry(margin, y, labelWidth, rowHeight);
    const int reread = widthOf(u->BB_AK, 91);
    const int other = widthOf(u->BB_DA, 110);
    u->BB_AK->setGeometry(width() - margin - reread, y, reread, rowHeight);
    u->BB_DA->setGeometry(u->BB_AK->x() - gap - other, y, other, rowHeight);
    const int boxLeft = margin + labelWidth + gap;
    u->CB_DQ->setGeometry(boxLeft, y, u->BB_DA->x() - gap - boxLeft, rowHeight);

    y += rowHeight + gap;
    u->L_F->setGeometry(margin, y, labelWidth, rowHeight);
    u->E_F->setGeometry(boxLeft, y, 180, rowHeight);
    const int pageLabel = widthOf(u->L_NU, 0);
    u->L_NU->setGeometry(u->E_F->geometry().right() + 3 * gap, y, pageLabel, rowHeight);
    u->CB_NU->setGeometry(u->L_NU->geometry().right() + gap, y, widthOf(u->CB_NU, 120), rowHeight);

    y += rowHeight + gap;
    const int countsHeight = u->L_Z->fontMetrics().height() + 4;
    u->L_Z->setGeometry(margin, y, width() - 2 * margin, countsHeight);
    y += countsHeight + 4;

    const int buttonsY = height() - margin - rowHeight;
    const int close = widthOf(u->BB_C, 105);
    const int take = widthOf(u->BB_UE, 105);
    u->BB_C->setGeometry(width() - margin - close, buttonsY, close, rowHeight);
    u->BB_UE->setGeometry(margin, buttonsY, take, rowHeight);
    u->BB_FH->setGeometry(u->BB_UE->geometry().right() + 1 + gap, buttonsY, widthOf(u->BB_FH, 140),
                          rowHeight);
    u->LB_DV->setGeometry(margin, y, width() - 2 * margin, buttonsY - gap - y);
}

void TVX_Dateivergleich::showWindow() {
    ui();
    fillSources();
    layOut();
    showCentredOn(this, main_.widget());
    if (!tree_.hasComparison() || stale_)
        compareChosen();
}

void TVX_Dateivergleich::fillSources() {
    QComboBox* box = ui().CB_DQ;
    // The choice stays where it was, by what it names.
    const QString chosenPath = box->currentData(kPathRole).toString();
    const int chosenKind = box->currentIndex() < 0 ? 0 : box->currentData(kKindRole).toInt();
    box->clear();
    box->addItem(originalCaption(), static_cast<int>(SourceKind::Original));
    box->setItemData(0, QString(), kPathRole);
    for (const QString& file : std::as_const(otherFiles_)) {
        box->addItem(QStringLiteral("Andere Datei: %1").arg(QDir::toNativeSeparators(file)),
                     static_cast<int>(SourceKind::OtherFile));
        box->setItemData(box->count() - 1, file, kPathRole);
        box->setItemData(box->count() - 1, QDir::toNativeSeparators(file), Qt::ToolTipRole);
    }
    for (const Backup& backup : listBackups(state_.ProgramDir())) {
        box->addItem(backupCaption(backup), static_cast<int>(SourceKind::Backup));
        const int at = box->count() - 1;
        box->setItemData(at, backup.path, kPathRole);
        box->setItemData(at,
                         backup.source.isEmpty()
                             ? QDir::toNativeSeparators(backup.path)
                             : QStringLiteral("%1\nvon %2")
                                   .arg(QDir::toNativeSeparators(backup.path),
                                        QDir::toNativeSeparators(backup.source)),
                         Qt::ToolTipRole);
    }
    int again = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, kKindRole).toInt() == chosenKind &&
            box->itemData(i, kPathRole).toString() == chosenPath)
            again = i;
    }
    box->setCurrentIndex(again);
}

void TVX_Dateivergleich::CB_DQChange() {
    compareChosen();
}

void TVX_Dateivergleich::compareChosen() {
    QComboBox* box = ui().CB_DQ;
    const int at = std::max(0, box->currentIndex());
    const auto kind = static_cast<SourceKind>(box->itemData(at, kKindRole).toInt());
    QString path = box->itemData(at, kPathRole).toString();
    QString name = QFileInfo(path).fileName();
    if (kind == SourceKind::Original) {
        path = state_.HandlingPath().isEmpty()
                   ? QString()
                   : QDir::cleanPath(resolvePath(state_.HandlingPath(), state_.ProgramDir()));
        name = QStringLiteral("Originaldatei");
    }
    if (path.isEmpty()) {
        prompter_.error(QStringLiteral("Es ist keine Originaldatei geladen, mit der verglichen "
                                       "werden könnte."));
        return;
    }
    if (compareWith(path, name)) {
        shownSource_ = at;
        stale_ = false;
    } else if (shownSource_ < box->count()) {
        box->setCurrentIndex(shownSource_);
    }
}

bool TVX_Dateivergleich::compareWith(const QString& path, const QString& rightName) {
    auto right = std::make_unique<ProgramState>();
    right->resetForStart(state_.ProgramDir());
    GatheringPrompter gathering(prompter_);
    LoadOutcome outcome;
    {
        LongWork work(this, compareTitle(), QStringLiteral("Die Datei wird gelesen …"),
                      LongWork::Cancel::NotOffered, kReadPace.expectedMs(QFileInfo(path).size()));
        outcome = LoadHandlingFile(
            *right, path, gathering, LoadFor::SecondFile,
            [&work](qint64 done, qint64 total) { work.progress(done, total); },
            ChangesQuestion::Answered);
    }
    gathering.tell(path);
    if (outcome != LoadOutcome::Loaded)
        return false;
    return showComparison(std::move(right), path, rightName);
}

bool TVX_Dateivergleich::showComparison(std::unique_ptr<ProgramState> right, const QString& path,
                                        const QString& rightName) {
    std::optional<FileComparison> comparison;
    {
        LongWork work(
            this, compareTitle(), QStringLiteral("Die Dateien werden verglichen …"),
            LongWork::Cancel::Offered,
            kComparePace.expectedMs(qint64{state_.doc.vehicleCount()} + right->doc.vehicleCount()));
        comparison =
            FileComparison::compare(state_.doc, right->doc, [&work](qint64 done, qint64 total) {
                return work.progress(done, total);
            });
    }
    if (!comparison)
        return false;
    expanded_.clear();
    selected_.clear();
    // The tree lets go of the old document before it goes.
    tree_.setComparison(state_.doc, right->doc, std::move(*comparison), rightName);
    right_ = std::move(right);
    rightFile_ = path;
    rightName_ = rightName;
    return true;
}

void TVX_Dateivergleich::BB_DAClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Handling-Datei zum Vergleich wählen");
    request.filter = QStringLiteral("Handling-Dateien (*.cfg);;Alle Dateien (*)");
    request.mustExist = true;
    if (!rightFile_.isEmpty())
        request.startFolder = QDir::toNativeSeparators(QFileInfo(rightFile_).absolutePath());
    const std::optional<QString> chosen = fileDialogs_.openFile(this, request);
    QDir::setCurrent(state_.ProgramDir());
    if (!chosen)
        return;
    const QString file = QDir::cleanPath(resolvePath(*chosen, state_.ProgramDir()));
    if (!compareWith(file, QFileInfo(file).fileName()))
        return;
    otherFiles_.removeAll(file);
    otherFiles_.prepend(file);
    QComboBox* box = ui().CB_DQ;
    fillSources();
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, kKindRole).toInt() == static_cast<int>(SourceKind::OtherFile) &&
            box->itemData(i, kPathRole).toString() == file) {
            box->setCurrentIndex(i);
            shownSource_ = i;
        }
    }
    stale_ = false;
}

void TVX_Dateivergleich::BB_AKClick() {
    fillSources();
    compareChosen();
}

void TVX_Dateivergleich::E_FChange() {
    rememberView();
    tree_.setNameFilter(ui().E_F->text());
    restoreView();
}

void TVX_Dateivergleich::CB_NUChange() {
    rememberView();
    tree_.setPage(static_cast<ComparedPage>(std::max(0, ui().CB_NU->currentIndex())));
    restoreView();
}

void TVX_Dateivergleich::updateCounts() {
    const ComparisonCount shown = tree_.shownCount();
    QString text;
    if (!tree_.hasComparison()) {
        text = QStringLiteral("Noch nicht verglichen.");
    } else {
        text = comparisonCountText(shown);
        const ComparisonCount total = tree_.comparison().count();
        if (shown != total)
            text += QStringLiteral(" (gefiltert; insgesamt %1)").arg(comparisonCountText(total));
    }
    ui().L_Z->setText(text);
}

void TVX_Dateivergleich::updateButtons() {
    const bool chosen = tree_.hasComparison() && ui().LB_DV->selectionModel()->hasSelection();
    ui().BB_UE->setEnabled(chosen);
    ui().BB_FH->setEnabled(chosen);
}

void TVX_Dateivergleich::BB_UEClick() {
    if (!right_ || !tree_.hasComparison())
        return;
    struct Take {
        int left;
        int right;
        int column;
        bool operator<(const Take& o) const {
            return left != o.left ? left < o.left : column < o.column;
        }
        bool operator==(const Take& o) const { return left == o.left && column == o.column; }
    };
    QVector<Take> takes;
    int oneSided = 0;
    for (const QModelIndex& row : ui().LB_DV->selectionModel()->selectedRows(0)) {
        const ComparedRecord* v = tree_.recordAt(row);
        if (!v)
            continue;
        if (v->oneSided()) {
            ++oneSided;
            continue;
        }
        const int column = tree_.columnAt(row);
        if (column >= 0) {
            takes.append({v->left, v->right, column});
            continue;
        }
        const CellColumns columns = tree_.shownColumns(row);
        for (int c = 0; c < kCellColumns; ++c) {
            if (columns.test(static_cast<std::size_t>(c)))
                takes.append({v->left, v->right, c});
        }
    }
    std::sort(takes.begin(), takes.end());
    takes.erase(std::unique(takes.begin(), takes.end()), takes.end());
    if (takes.isEmpty()) {
        if (oneSided > 0)
            prompter_.information(QStringLiteral(
                "Ein Fahrzeug, das es nur auf einer Seite gibt, hat keine Werte zum Übernehmen. "
                "Ein Fahrzeug, das es nur rechts gibt, fügt \"Fahrzeug hinzufügen\" an."));
        return;
    }
    ProgramState& s = state_;
    int skipped = 0;
    {
        const TrackChangesScope tracking(s, true);
        const ValueBatch batch(&events_);
        history_.beginStep(QStringLiteral("Werte übernehmen"));
        for (const Take& t : takes) {
            const QString text = right_->doc.value(t.right, t.column);
            if (t.column >= kColumnCount) {
                if (s.doc.isEditable(t.left, t.column))
                    s.SetSectionValue(t.left, t.column, text);
                else
                    ++skipped;
            } else if (t.column > s.doc.valuesHeld(t.left)) {
                // A short line takes no value behind the ones it lacks: it would land in
                // the place of the first missing one.
                ++skipped;
            } else {
                s.SetVehicleValue(t.left, t.column, text);
            }
        }
        history_.endStep();
    }
    const int current = main_.currentVehicle();
    if (std::any_of(takes.cbegin(), takes.cend(),
                    [current](const Take& t) { return t.left == current; }))
        main_.ShowVehicle(current);
    if (skipped > 0)
        prompter_.information(notTakenMessage(skipped));
}

QVector<int> TVX_Dateivergleich::chosenOnlyRight() const {
    QVector<int> vehicles;
    const Controls* u = ui_.ifBuilt();
    if (!u)
        return vehicles;
    for (const QModelIndex& row : u->LB_DV->selectionModel()->selectedRows(0)) {
        const ComparedRecord* r = tree_.recordAt(row);
        if (r && r->onlyRight() && !r->animGroup() && !vehicles.contains(r->right))
            vehicles.append(r->right);
    }
    std::sort(vehicles.begin(), vehicles.end());
    return vehicles;
}

void TVX_Dateivergleich::BB_FHClick() {
    if (!right_ || !tree_.hasComparison())
        return;
    const QVector<int> chosen = chosenOnlyRight();
    if (chosen.isEmpty()) {
        prompter_.information(QStringLiteral("Gewählt ist kein Fahrzeug, das es nur rechts "
                                             "gibt. Nur ein solches kann hinzugefügt werden."));
        return;
    }
    const HandlingDocument& right = right_->doc;
    QStringList names;
    QStringList taken;
    QVector<NewVehicle> vehicles;
    for (const int r : chosen) {
        const QString name = right.value(r, ColName);
        names.append(name);
        if (names.count(name) > 1 || hasVehicleNamed(state_.doc, name)) {
            taken.append(name);
            continue;
        }
        vehicles.append(newVehicleOf(right, r));
    }
    // Two lines of one name: the program and the game would only ever find the first.
    if (!taken.isEmpty()) {
        prompter_.error(
            QStringLiteral("Ein Fahrzeug namens '%1' gibt es in der geladenen Datei schon; es "
                           "wird nicht noch einmal angefügt.\n\rEs wurde kein Fahrzeug "
                           "hinzugefügt.")
                .arg(taken.join(QStringLiteral("', '"))));
        return;
    }
    const QString step = vehicles.size() == 1
                             ? QStringLiteral("Fahrzeug hinzufügen: %1").arg(names.constFirst())
                             : QStringLiteral("%1 Fahrzeuge hinzufügen").arg(vehicles.size());
    const QVector<int> added = AddVehicles(state_, vehicles, step);
    if (!added.isEmpty())
        main_.selectVehicle(added.constFirst());
}

void TVX_Dateivergleich::BB_CClick() {
    hide();
}

void TVX_Dateivergleich::LB_DVDblClick(const QModelIndex& index) {
    const ComparedRecord* v = tree_.recordAt(index);
    const int column = tree_.columnAt(index);
    if (!v || v->left < 0 || v->animGroup() || column < 0)
        return;
    main_.editVehicleValue(v->left, column);
    main_.widget()->raise();
    main_.widget()->activateWindow();
}

void TVX_Dateivergleich::valuesChanged(const ValueCells& cells) {
    if (!tree_.hasComparison())
        return;
    QVector<int> vehicles;
    for (const ValueCell& cell : cells) {
        if (vehicles.isEmpty() || vehicles.back() != cell.vehicle)
            vehicles.append(cell.vehicle);
    }
    rememberView();
    tree_.recompare(vehicles);
    restoreView();
}

void TVX_Dateivergleich::documentReplaced() {
    // Its vehicle numbers name nothing in the new document.
    tree_.clear();
    stale_ = true;
    if (!isVisible())
        return;
    // Another file or a backup was read as it was and is compared as it is; the original
    // may be another file now.
    if (right_ && shownSource_ > 0) {
        std::unique_ptr<ProgramState> right = std::move(right_);
        const QString path = rightFile_;
        const QString name = rightName_;
        if (showComparison(std::move(right), path, name))
            stale_ = false;
        return;
    }
    compareChosen();
}

void TVX_Dateivergleich::rememberView() {
    Controls* u = ui_.ifBuilt();
    if (!u)
        return;
    expanded_.clear();
    selected_.clear();
    for (int row = 0; row < tree_.rowCount(); ++row) {
        const QModelIndex index = tree_.index(row, 0);
        if (u->LB_DV->isExpanded(index))
            expanded_.append(tree_.entryAt(index));
    }
    for (const QModelIndex& index : u->LB_DV->selectionModel()->selectedRows(0))
        selected_.append({tree_.entryAt(index), tree_.columnAt(index)});
    const QModelIndex current = u->LB_DV->currentIndex();
    if (current.isValid())
        selected_.prepend({tree_.entryAt(current), tree_.columnAt(current)});
}

void TVX_Dateivergleich::restoreView() {
    Controls* u = ui_.ifBuilt();
    if (!u)
        return;
    for (const int entry : std::as_const(expanded_)) {
        const QModelIndex index = tree_.recordIndex(entry);
        if (index.isValid())
            u->LB_DV->expand(index);
    }
    QItemSelectionModel* selection = u->LB_DV->selectionModel();
    bool first = true;
    for (const ViewKey& key : std::as_const(selected_)) {
        const QModelIndex index =
            key.column < 0 ? tree_.recordIndex(key.entry) : tree_.valueIndex(key.entry, key.column);
        if (!index.isValid())
            continue;
        if (first) {
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            first = false;
            continue;
        }
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    updateButtons();
}

} // namespace vexkor
