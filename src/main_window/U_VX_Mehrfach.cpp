#include "main_window/U_VX_Mehrfach.h"

#include "context/undo_keys.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "platform/controls.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>

namespace vexkor {

// The vehicles the filter lets through: name and kind.
class FilteredVehiclesModel : public QAbstractTableModel {
public:
    FilteredVehiclesModel(const HandlingDocument& doc, QObject* parent)
        : QAbstractTableModel(parent), doc_(doc) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
            return {};
        const int v = rows_[index.row()];
        if (index.column() == 0)
            return doc_.textView(v, ColName).toString();
        return vehicleKindName(vehicleKind(doc_, v));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("Fahrzeug") : QStringLiteral("Art");
    }
    void setRows(QVector<int> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const QVector<int>& rows() const { return rows_; }

private:
    const HandlingDocument& doc_;
    QVector<int> rows_;
};

// The result for each chosen vehicle: now, after, or why it is skipped.
class BatchPreviewModel : public QAbstractTableModel {
public:
    BatchPreviewModel(const HandlingDocument& doc, QObject* parent)
        : QAbstractTableModel(parent), doc_(doc) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(results_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= results_.size())
            return {};
        const BatchResult& r = results_[index.row()];
        if (role == Qt::ForegroundRole && index.column() == 2) {
            if (!r.skipped.isEmpty())
                return QColor(0xB0, 0x00, 0x00);
            if (r.after == r.now)
                return QColor(0x70, 0x70, 0x70);
            return {};
        }
        if (role == Qt::ToolTipRole && index.column() == 2 && !r.skipped.isEmpty())
            return r.skipped;
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return doc_.textView(r.vehicle, ColName).toString();
        case 1:
            return r.now;
        default:
            if (!r.skipped.isEmpty())
                return QStringLiteral("übersprungen: ") + r.skipped;
            return r.after == r.now ? QStringLiteral("%1 (unverändert)").arg(r.after) : r.after;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0:
            return QStringLiteral("Fahrzeug");
        case 1:
            return QStringLiteral("Jetzt");
        default:
            return QStringLiteral("Danach");
        }
    }
    void setResults(QVector<BatchResult> results) {
        beginResetModel();
        results_ = std::move(results);
        endResetModel();
    }
    const QVector<BatchResult>& results() const { return results_; }

private:
    const HandlingDocument& doc_;
    QVector<BatchResult> results_;
};

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 446;
constexpr int kRowHeight = 23;
constexpr int kListTop = 84;
constexpr int kListHeight = 296;
constexpr int kButtonsTop = kListTop + kListHeight + 8;

QTreeView* makeList(QWidget* parent, const char* name, const QRect& geometry) {
    auto* list = new QTreeView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

QString pointsAsCommas(QString text) {
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TVX_Mehrfach::TVX_Mehrfach(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                           MainWindowApi& main)
    : QWidget(main.widget(), kToolWindowFlags), state_(state), events_(events), history_(history),
      main_(main) {
    setObjectName(QStringLiteral("TVX_Mehrfach"));
    setWindowTitle(QStringLiteral("Mehrere Fahrzeuge ändern"));
    connect(&events_, &DocumentEvents::documentReplaced, this, &TVX_Mehrfach::documentReplaced);
    connect(&events_, &DocumentEvents::valuesChanged, this, &TVX_Mehrfach::valuesChanged);
}

// The list's model reads the kinds kept here, which end before the base closes the window
// and its views lay out once more: the views let go of the models first.
TVX_Mehrfach::~TVX_Mehrfach() {
    if (Controls* u = ui_.ifBuilt()) {
        u->LB_F->setModel(nullptr);
        u->LB_V->setModel(nullptr);
    }
}

QStringList TVX_Mehrfach::kindCaptions() {
    QStringList captions{QStringLiteral("Alle Fahrzeuge")};
    for (VehicleKind kind : kVehicleKinds)
        captions << vehicleKindPlural(kind);
    return captions;
}

void TVX_Mehrfach::build(Controls& u) {
    useProgramFont(this);
    setFixedSize(kWidth, kHeight);
    addUndoKeys(this, history_);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });
    const int left = 8;
    const int leftWidth = 250;
    const int right = left + leftWidth + 12;
    const int rightWidth = kWidth - right - 8;
    const int fieldX = 88;
    const int row2 = 8 + 28;

    // The vehicles.
    auto* filterLabel = makeControl<QLabel>(this, "L_BF", QStringLiteral("&Name enthält:"),
                                            QRect(left, 8, fieldX - left, kRowHeight));
    u.E_F = new QLineEdit(this);
    u.E_F->setObjectName(QStringLiteral("E_F"));
    u.E_F->setGeometry(fieldX, 8, left + leftWidth - fieldX, kRowHeight);
    u.E_F->setClearButtonEnabled(true);
    u.E_F->setPlaceholderText(QStringLiteral("Teil des Namens"));
    auto* kindLabel = makeControl<QLabel>(this, "L_BK", QStringLiteral("A&rt:"),
                                          QRect(left, row2, fieldX - left, kRowHeight));
    u.CB_K = new QComboBox(this);
    u.CB_K->setObjectName(QStringLiteral("CB_K"));
    u.CB_K->setGeometry(fieldX, row2, left + leftWidth - fieldX, kRowHeight);
    u.CB_K->addItems(kindCaptions());
    auto* listLabel = makeControl<QLabel>(this, "L_BL", QStringLiteral("&Fahrzeuge:"),
                                          QRect(left, kListTop - 18, 120, 16));
    u.vehicles = new FilteredVehiclesModel(state_.doc, this);
    u.LB_F = makeList(this, "LB_F", QRect(left, kListTop, leftWidth, kListHeight));
    u.LB_F->setModel(u.vehicles);
    u.LB_F->setSelectionMode(QAbstractItemView::ExtendedSelection);
    u.LB_F->setSelectionBehavior(QAbstractItemView::SelectRows);
    u.LB_F->header()->resizeSection(0, 140);
    u.BB_FA = makeButton(this, "BB_FA", QStringLiteral("Alle"), QStringLiteral(":/icons/ok.svg"),
                         QRect(left, kButtonsTop, 80, 25));
    u.BB_FK =
        makeButton(this, "BB_FK", QStringLiteral("Keine"), QStringLiteral(":/icons/entfernen.svg"),
                   QRect(left + 86, kButtonsTop, 80, 25));
    u.L_F =
        makeControl<QLabel>(this, "L_F", QString(), QRect(left, kButtonsTop + 30, leftWidth, 18));

    // The change.
    const int boxX = right + 72;
    auto* valueLabel = makeControl<QLabel>(this, "L_BS", QStringLiteral("&Wert:"),
                                           QRect(right, 8, boxX - right, kRowHeight));
    u.CB_S = new QComboBox(this);
    u.CB_S->setObjectName(QStringLiteral("CB_S"));
    u.CB_S->setGeometry(boxX, 8, right + rightWidth - boxX, kRowHeight);
    u.CB_S->setMaxVisibleItems(20);
    for (int c : batchColumns())
        u.CB_S->addItem(valueCaption(c), c);
    auto* operationLabel = makeControl<QLabel>(this, "L_BO", QStringLiteral("Än&derung:"),
                                               QRect(right, row2, boxX - right, kRowHeight));
    u.CB_O = new QComboBox(this);
    u.CB_O->setObjectName(QStringLiteral("CB_O"));
    u.CB_O->setGeometry(boxX, row2, 140, kRowHeight);
    u.L_BW = makeControl<QLabel>(this, "L_BW", QStringLiteral("u&m:"),
                                 QRect(boxX + 144, row2, 52, kRowHeight));
    u.L_BW->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int operandX = boxX + 144 + 52 + 4;
    const QRect operand(operandX, row2, right + rightWidth - operandX, kRowHeight);
    u.E_W = new QLineEdit(this);
    u.E_W->setObjectName(QStringLiteral("E_W"));
    u.E_W->setGeometry(operand);
    u.E_W->setMaxLength(24);
    u.E_W->setPlaceholderText(QStringLiteral("z. B. 1,1"));
    u.E_W->setToolTip(QStringLiteral("Eine Zahl mit Dezimalkomma, auch negativ: 1,1 oder -10"));
    u.CB_W = new QComboBox(this);
    u.CB_W->setObjectName(QStringLiteral("CB_W"));
    u.CB_W->setGeometry(operand);
    u.CB_W->setMaxVisibleItems(16);
    u.CB_W->hide();
    auto* previewLabel = makeControl<QLabel>(this, "L_BV", QStringLiteral("V&orschau:"),
                                             QRect(right, kListTop - 18, 120, 16));
    u.results = new BatchPreviewModel(state_.doc, this);
    u.LB_V = makeList(this, "LB_V", QRect(right, kListTop, rightWidth, kListHeight));
    u.LB_V->setModel(u.results);
    u.LB_V->setSelectionMode(QAbstractItemView::NoSelection);
    u.LB_V->header()->resizeSection(0, 100);
    u.LB_V->header()->resizeSection(1, 100);
    u.L_V = makeControl<QLabel>(this, "L_V", QString(),
                                QRect(right, kButtonsTop, rightWidth - 190, 48));
    u.L_V->setWordWrap(true);
    u.L_V->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    u.BB_U =
        makeButton(this, "BB_U", QStringLiteral("Übernehmen"), QStringLiteral(":/icons/ok.svg"),
                   QRect(kWidth - 8 - 184, kButtonsTop, 98, 25));
    u.BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                        QStringLiteral(":/icons/abbrechen.svg"),
                        QRect(kWidth - 8 - 80, kButtonsTop, 80, 25));
    filterLabel->setBuddy(u.E_F);
    kindLabel->setBuddy(u.CB_K);
    listLabel->setBuddy(u.LB_F);
    valueLabel->setBuddy(u.CB_S);
    operationLabel->setBuddy(u.CB_O);
    previewLabel->setBuddy(u.LB_V);

    connect(u.E_F, &QLineEdit::textChanged, this, &TVX_Mehrfach::E_FChange);
    connect(u.CB_K, &QComboBox::activated, this, &TVX_Mehrfach::CB_KChange);
    connect(u.BB_FA, &QPushButton::clicked, this, &TVX_Mehrfach::BB_FAClick);
    connect(u.BB_FK, &QPushButton::clicked, this, &TVX_Mehrfach::BB_FKClick);
    connect(u.LB_F->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TVX_Mehrfach::listSelectionChanged);
    connect(u.CB_S, &QComboBox::activated, this, &TVX_Mehrfach::CB_SChange);
    connect(u.CB_O, &QComboBox::activated, this, &TVX_Mehrfach::CB_OChange);
    connect(u.E_W, &QLineEdit::textChanged, this, &TVX_Mehrfach::E_WChange);
    connect(u.CB_W, &QComboBox::activated, this, &TVX_Mehrfach::CB_WChange);
    connect(u.BB_U, &QPushButton::clicked, this, &TVX_Mehrfach::BB_UClick);
    connect(u.BB_C, &QPushButton::clicked, this, &TVX_Mehrfach::BB_CClick);

    fillOperations();
    refilter();
}

void TVX_Mehrfach::showWindow() {
    ui();
    // Another file came while it was hidden.
    if (chosen_.size() != static_cast<std::size_t>(state_.doc.vehicleCount()))
        refilter();
    if (!isVisible())
        showCentredOn(this, main_.widget());
    raise();
    activateWindow();
    ui().E_F->setFocus();
}

void TVX_Mehrfach::readKinds() {
    const HandlingDocument& doc = state_.doc;
    kinds_.resize(static_cast<std::size_t>(doc.vehicleCount()));
    for (int v = 0; v < doc.vehicleCount(); ++v)
        kinds_[static_cast<std::size_t>(v)] = vehicleKind(doc, v);
}

void TVX_Mehrfach::documentReplaced() {
    if (!ui_.isBuilt())
        return;
    // The kinds are read when a kind is filtered for. Hidden, it lists nothing of the old
    // file and reads the new one when it shows.
    kinds_.clear();
    chosen_.clear();
    if (!isVisible()) {
        ui().vehicles->setRows({});
        return;
    }
    refilter();
}

void TVX_Mehrfach::valuesChanged(const ValueCells& cells) {
    Controls* u = ui_.ifBuilt();
    if (!u)
        return;
    bool kindsChanged = false;
    for (const ValueCell& cell : cells) {
        if (cell.column != ColWagenDetails)
            continue;
        const auto k = static_cast<std::size_t>(cell.vehicle);
        if (k >= kinds_.size())
            continue;
        const VehicleKind now = vehicleKind(state_.doc, cell.vehicle);
        kindsChanged = kindsChanged || now != kinds_[k];
        kinds_[k] = now;
    }
    if (kindsChanged && u->CB_K->currentIndex() > 0)
        refilter();
    else
        updatePreview();
}

void TVX_Mehrfach::refilter() {
    Controls& u = ui();
    const HandlingDocument& doc = state_.doc;
    const auto vehicles = static_cast<std::size_t>(doc.vehicleCount());
    if (chosen_.size() != vehicles)
        chosen_.assign(vehicles, 0);
    const QString part = u.E_F->text().trimmed();
    const int kindIndex = u.CB_K->currentIndex();
    if (kindIndex > 0 && kinds_.size() != vehicles)
        readKinds();
    QVector<int> rows;
    rows.reserve(doc.vehicleCount());
    for (int v = 0; v < doc.vehicleCount(); ++v) {
        if (kindIndex > 0 && kinds_[static_cast<std::size_t>(v)] !=
                                 kVehicleKinds[static_cast<std::size_t>(kindIndex - 1)])
            continue;
        if (!part.isEmpty() && !doc.textView(v, ColName).contains(part, Qt::CaseInsensitive))
            continue;
        rows.append(v);
    }
    // The chosen vehicles stay chosen while the filter hides them, and are chosen again when
    // it shows them; the selection is made in runs, one range for each.
    QItemSelection selection;
    int runStart = -1;
    for (int r = 0; r <= rows.size(); ++r) {
        const bool chosen = r < rows.size() && chosen_[static_cast<std::size_t>(rows[r])];
        if (chosen && runStart < 0)
            runStart = r;
        if (!chosen && runStart >= 0) {
            selection.append(
                QItemSelectionRange(u.vehicles->index(runStart, 0), u.vehicles->index(r - 1, 1)));
            runStart = -1;
        }
    }
    restoringSelection_ = true;
    u.vehicles->setRows(std::move(rows));
    u.LB_F->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    restoringSelection_ = false;
    updatePreview();
}

void TVX_Mehrfach::listSelectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected) {
    if (restoringSelection_)
        return;
    const QVector<int>& rows = ui().vehicles->rows();
    const auto mark = [this, &rows](const QItemSelection& ranges, char value) {
        for (const QItemSelectionRange& range : ranges) {
            for (int r = std::max(0, range.top()); r <= range.bottom() && r < rows.size(); ++r)
                chosen_[static_cast<std::size_t>(rows[r])] = value;
        }
    };
    mark(deselected, 0);
    mark(selected, 1);
    updatePreview();
}

QVector<int> TVX_Mehrfach::listedVehicles() const {
    const Controls* u = ui_.ifBuilt();
    return u ? u->vehicles->rows() : QVector<int>();
}

QVector<int> TVX_Mehrfach::chosenVehicles() const {
    QVector<int> chosen;
    for (int v : listedVehicles()) {
        if (chosen_[static_cast<std::size_t>(v)])
            chosen.append(v);
    }
    return chosen;
}

int TVX_Mehrfach::column() const {
    const Controls* u = ui_.ifBuilt();
    return u ? u->CB_S->currentData().toInt() : ColGewicht;
}

void TVX_Mehrfach::fillOperations() {
    Controls& u = ui();
    const BatchOperation before = u.CB_O->count() > 0
                                      ? static_cast<BatchOperation>(u.CB_O->currentData().toInt())
                                      : BatchOperation::Set;
    u.CB_O->clear();
    for (BatchOperation op : batchOperations(batchColumnKind(column())))
        u.CB_O->addItem(batchOperationName(op), static_cast<int>(op));
    // The same operation for another number column.
    const int again = u.CB_O->findData(static_cast<int>(before));
    u.CB_O->setCurrentIndex(std::max(0, again));
    fillOperand();
}

void TVX_Mehrfach::fillOperand() {
    Controls& u = ui();
    const int c = column();
    const QVector<BatchChoice> choices = batchChoices(c);
    const bool choosing = !choices.isEmpty();
    u.E_W->setVisible(!choosing);
    u.CB_W->setVisible(choosing);
    const auto op = static_cast<BatchOperation>(u.CB_O->currentData().toInt());
    u.L_BW->setText(op == BatchOperation::Set        ? QStringLiteral("a&uf:")
                    : op == BatchOperation::Add      ? QStringLiteral("u&m:")
                    : op == BatchOperation::Multiply ? QStringLiteral("m&it:")
                    : op == BatchOperation::Percent  ? QStringLiteral("&Prozent:")
                                                     : QStringLiteral("B&it:"));
    u.L_BW->setBuddy(choosing ? static_cast<QWidget*>(u.CB_W) : u.E_W);
    if (choosing) {
        const QString before = u.CB_W->currentText();
        u.CB_W->clear();
        for (const BatchChoice& choice : choices)
            u.CB_W->addItem(choice.caption, choice.value);
        u.CB_W->setCurrentIndex(std::max(0, u.CB_W->findText(before)));
    }
    updatePreview();
}

std::optional<BatchEdit> TVX_Mehrfach::edit() const {
    const Controls* u = ui_.ifBuilt();
    if (!u)
        return std::nullopt;
    BatchEdit e;
    e.column = column();
    e.operation = static_cast<BatchOperation>(u->CB_O->currentData().toInt());
    switch (batchColumnKind(e.column)) {
    case BatchColumnKind::Decimal:
    case BatchColumnKind::Whole: {
        const std::optional<double> number = parseOperand(u->E_W->text());
        if (!number)
            return std::nullopt;
        e.number = *number;
        break;
    }
    case BatchColumnKind::Choice:
        e.choice = u->CB_W->currentData().toString();
        break;
    case BatchColumnKind::Flags:
        e.bit = u->CB_W->currentData().toInt();
        break;
    }
    return e;
}

const QVector<BatchResult>& TVX_Mehrfach::preview() const {
    static const QVector<BatchResult> none;
    const Controls* u = ui_.ifBuilt();
    return u ? u->results->results() : none;
}

void TVX_Mehrfach::updatePreview() {
    Controls& u = ui();
    const QVector<int> chosen = chosenVehicles();
    const int listed = static_cast<int>(u.vehicles->rows().size());
    u.L_F->setText(QStringLiteral("%1 von %2 Fahrzeugen gewählt").arg(chosen.size()).arg(listed));
    const std::optional<BatchEdit> e = edit();
    if (!e) {
        u.results->setResults({});
        u.L_V->setText(chosen.isEmpty()
                           ? QStringLiteral("Wählen Sie links die Fahrzeuge.")
                           : QStringLiteral("Geben Sie die Zahl ein, z. B. 1,1 oder -10."));
        u.BB_U->setEnabled(false);
        return;
    }
    QVector<BatchResult> results = batchResults(state_.doc, chosen, *e);
    const BatchCount count = countResults(results);
    u.results->setResults(std::move(results));
    if (chosen.isEmpty())
        u.L_V->setText(QStringLiteral("Wählen Sie links die Fahrzeuge."));
    else
        u.L_V->setText(QStringLiteral("Ändert %1, unverändert %2, übersprungen %3.")
                           .arg(count.changing)
                           .arg(count.unchanged)
                           .arg(count.skipped));
    u.BB_U->setEnabled(count.changing > 0);
}

void TVX_Mehrfach::E_FChange() {
    refilter();
}

void TVX_Mehrfach::CB_KChange() {
    refilter();
}

void TVX_Mehrfach::BB_FAClick() {
    Controls& u = ui();
    for (int v : u.vehicles->rows())
        chosen_[static_cast<std::size_t>(v)] = 1;
    restoringSelection_ = true;
    u.LB_F->selectAll();
    restoringSelection_ = false;
    updatePreview();
}

void TVX_Mehrfach::BB_FKClick() {
    Controls& u = ui();
    for (int v : u.vehicles->rows())
        chosen_[static_cast<std::size_t>(v)] = 0;
    restoringSelection_ = true;
    u.LB_F->clearSelection();
    restoringSelection_ = false;
    updatePreview();
}

void TVX_Mehrfach::CB_SChange() {
    fillOperations();
}

void TVX_Mehrfach::CB_OChange() {
    fillOperand();
}

void TVX_Mehrfach::E_WChange() {
    QLineEdit* field = ui().E_W;
    // Typed as on the value pages: a point is the decimal comma.
    if (field->text().contains(QLatin1Char('.'))) {
        const int caret = field->cursorPosition();
        field->setText(pointsAsCommas(field->text()));
        field->setCursorPosition(caret);
        return; // the change of the text runs this again
    }
    updatePreview();
}

void TVX_Mehrfach::CB_WChange() {
    updatePreview();
}

void TVX_Mehrfach::BB_UClick() {
    const QVector<BatchResult> results = preview();
    const std::optional<BatchEdit> e = edit();
    if (!e || results.isEmpty())
        return;
    const int stored = applyBatch(state_, e->column, results);
    if (stored == 0)
        return;
    const int current = main_.currentVehicle();
    if (std::any_of(results.cbegin(), results.cend(),
                    [current](const BatchResult& r) { return r.vehicle == current; }))
        main_.ShowVehicle(current);
    ui().L_V->setText(stored == 1 ? QStringLiteral("1 Wert geändert.")
                                  : QStringLiteral("%1 Werte geändert.").arg(stored));
}

void TVX_Mehrfach::BB_CClick() {
    hide();
}

} // namespace vexkor
