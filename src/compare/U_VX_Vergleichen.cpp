#include "compare/U_VX_Vergleichen.h"

#include "compare/compare_rules.h"
#include "context/undo_keys.h"
#include "core/prompter.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "main_window/vehicle_names.h"
#include "platform/controls.h"
#include "platform/input_box.h"
#include "platform/search_box.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "tuning_files/tuning_store.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <utility>

namespace vexkor {
namespace {

const QString kPlaceholder = QStringLiteral("Suche");

QString vehicleSpecificMessage() {
    return QStringLiteral("Dieser Wert ist Fahrzeug-spezifisch.\n\rEr sollte deshalb nicht "
                          "verändert werden.");
}

QString renamePrompt() {
    return QStringLiteral("Es gibt bereits ein Tuning mit diesem Namen.\n\rBitte geben Sie "
                          "einen neuen Namen an");
}

QStringList entries(const QListWidget* list) {
    QStringList out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The code selects a tuning and shows it itself; the user's selections show through
// currentRowChanged.
void selectTuningRow(QListWidget* list, int row) {
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}

void selectRow(QListWidget* list, int row) {
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

// The value's caption stands beside it in its row; the item's text stays the value alone,
// as copies and the selection work on it.
class CaptionedValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString value = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const bool selected = opt.state.testFlag(QStyle::State_Selected);
        const QPalette::ColorGroup group =
            opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        const QFontMetrics metrics(opt.font);
        // A little room to spare: the advance of a bold text is rounded on some screens.
        const int valueWidth = std::min(metrics.horizontalAdvance(value) + 4, area.width() * 2 / 3);
        painter->save();
        painter->setFont(opt.font);
        QColor captionColour =
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        // The caption a shade lighter than the value, readable on the marked ground too.
        if (!selected)
            captionColour.setAlpha(170);
        painter->setPen(captionColour);
        const QString caption = metrics.elidedText(index.data(Qt::UserRole).toString(),
                                                   Qt::ElideRight, area.width() - valueWidth - 6);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter->setPen(
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                          metrics.elidedText(value, Qt::ElideLeft, valueWidth));
        painter->restore();
    }
};

// A row that differs: bold, on a pale amber ground.
const QColor kDifferentGround(255, 236, 179);

CopySide sideOf(const TFGruppe& c, const TFGruppeControls& u) {
    const int t = u.TuningList->currentRow();
    return CopySide{c.listsVehicle, c.listsName(), t,
                    t >= 0 ? u.TuningList->item(t)->text() : QString(), c.loaded()};
}

} // namespace

TVX_Vergleichen::TVX_Vergleichen(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                                 TuningFileEvents& tuningFiles, Prompter& prompter,
                                 InputBox& inputBox, MainWindowApi& main)
    : QWidget(main.widget(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), state_(state),
      events_(events), history_(history), prompter_(prompter), inputBox_(inputBox), main_(main),
      file1_(state.GetProgramDir(), tuningFiles, this),
      file2_(state.GetProgramDir(), tuningFiles, this) {
    setObjectName(QStringLiteral("TVX_Vergleichen"));
    setWindowTitle(QStringLiteral("Vergleichen"));
    useProgramFont(this);
    setFixedSize(498, 425);
    useDialogKeys(this, nullptr, nullptr);
    addUndoKeys(this, history_);

    connect(&events_, &DocumentEvents::documentReplaced, this, &TVX_Vergleichen::documentReplaced);
    connect(&events_, &DocumentEvents::valuesChanged, this, &TVX_Vergleichen::valuesChanged);
    column1_.File = &file1_;
    column2_.File = &file2_;
    column2_.Index = 1;
    connect(&file1_, &TuningFile::reloaded, this, [this] { fileReloaded(column1_); });
    connect(&file2_, &TuningFile::reloaded, this, [this] { fileReloaded(column2_); });
}

void TVX_Vergleichen::build(Controls& u) {
    buildColumn(u.Column[0], column1_, column2_, 1, 5);
    buildColumn(u.Column[1], column2_, column1_, 2, 252);

    u.LB_S = makeControl<QLabel>(this, "LB_S", QStringLiteral("Gewählter Wert:"),
                                 QRect(10, 397, 90, 16));
    u.L_S = makeControl<QLabel>(this, "L_S", ValueNameText(-1), QRect(100, 397, 200, 16));
    u.BB_Q = makeButton(this, "BB_Q", QStringLiteral("Zum Quicktuning wechseln"),
                        QStringLiteral(":/icons/quicktuning.svg"), QRect(313, 391, 180, 27));
    connect(u.BB_Q, &QPushButton::clicked, this, &TVX_Vergleichen::BB_QClick);
}

void TVX_Vergleichen::buildColumn(TFGruppeControls& u, TFGruppe& c, TFGruppe& o, int number,
                                  int left) {
    const QByteArray n = QByteArray::number(number);
    auto* box = new QGroupBox(QStringLiteral(" Fahrzeug %1 ").arg(number), this);
    box->setObjectName(QString::fromLatin1("GB_" + n));
    box->setGeometry(left, 4, 241, 380);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    box->setPalette(pal);
    box->setAutoFillBackground(true);

    u.VehicleBox = new QComboBox(box);
    u.VehicleBox->setObjectName(QString::fromLatin1("CB_" + n));
    u.VehicleBox->setGeometry(10, 20, 133, 22);
    u.VehicleBox->setEditable(false);
    u.Names = new VehicleNameModel(state_, this);
    showVehicleNames(u.VehicleBox, u.Names);
    u.Chosen = new ChosenVehicleName(u.VehicleBox, u.Names);

    u.SearchBox = new vexkor::SearchBox(kPlaceholder, box);
    u.SearchBox->setObjectName(QString::fromLatin1("E_S" + n));
    u.SearchBox->setGeometry(149, 20, 82, 22);
    u.SearchBox->setMaxLength(14);
    u.SearchBox->setFrame(false);

    makeControl<QLabel>(box, ("L_BT" + n).constData(), QStringLiteral("Verfügbare Tunings:"),
                        QRect(10, 50, 221, 16));
    u.TuningList = new QListWidget(box);
    u.TuningList->setObjectName(QString::fromLatin1("LB_T" + n));
    u.TuningList->setGeometry(10, 67, 221, 108);
    u.TuningList->setUniformItemSizes(true);

    makeControl<QLabel>(box, ("L_BW" + n).constData(), QStringLiteral("Tuning-Werte:"),
                        QRect(10, 182, 221, 16));
    u.ValueList = new QListWidget(box);
    u.ValueList->setObjectName(QString::fromLatin1("LB_W" + n));
    u.ValueList->setGeometry(10, 199, 221, 171);
    u.ValueList->setUniformItemSizes(true);
    u.ValueList->setItemDelegate(new CaptionedValueDelegate(u.ValueList));
    u.ValueList->viewport()->installEventFilter(this);

    connect(u.VehicleBox, &QComboBox::activated, this, [this, &c] { LoadColumnTunings(c); });
    connect(u.SearchBox, &QLineEdit::textChanged, this, [this, &c] {
        if (!restoring_)
            SearchColumnVehicle(c);
    });
    u.SearchBox->followPlaceholderRules();
    // Every change of the selection, by mouse, drag or keyboard, shows the tuning selected.
    connect(u.TuningList, &QListWidget::currentRowChanged, this,
            [this, &c] { ShowColumnTuning(c); });
    connect(u.TuningList, &QListWidget::itemDoubleClicked, this,
            [this, &c, &o] { CopyTuningAcross(c, o); });
    connect(u.ValueList, &QListWidget::itemClicked, this, [this, &c, &o] { SyncValueRow(c, o); });
    connect(u.ValueList, &QListWidget::itemDoubleClicked, this,
            [this, &c, &o] { CopyValueAcross(c, o); });
}

bool TVX_Vergleichen::eventFilter(QObject* watched, QEvent* event) {
    // A click beside the rows, or into an empty list, is a click on the list all the same.
    if (ui_.isBuilt() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (auto [c, o] : {std::pair{&column1_, &column2_}, std::pair{&column2_, &column1_}}) {
            if (watched == ui(*c).ValueList->viewport() &&
                !ui(*c).ValueList->itemAt(mouse->position().toPoint()))
                SyncValueRow(*c, *o);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVX_Vergleichen::showWindow() {
    ui();
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (state_.doc.vehicleCount() == 0)
        return;
    // The vehicle being edited on the left; its saved tuning is kept only for the same one.
    if (const int editing = main_.currentVehicle();
        editing >= 0 && editing != setting1_.VehicleIndex) {
        setting1_.VehicleIndex = editing;
        setting1_.TuningIndex = 0;
    }
    FillVehicleBox(column1_);
    FillVehicleBox(column2_);
    showCentredOn(this, main_.widget());
    fillBothColumns();
    ui(column1_).VehicleBox->setFocus();
}

void TVX_Vergleichen::fillBothColumns() {
    collecting_ = true;
    RestoreColumn(setting1_, column1_);
    RestoreColumn(setting2_, column2_);
    collecting_ = false;
    if (!collected_.isEmpty())
        prompter_.error(collected_.join(QStringLiteral("\n\r")));
    collected_.clear();
}

void TVX_Vergleichen::reportError(const QString& text) {
    if (!collecting_) {
        prompter_.error(text);
        return;
    }
    if (!collected_.contains(text))
        collected_.append(text);
}

void TVX_Vergleichen::closeEvent(QCloseEvent* event) {
    if (ui_.isBuilt()) {
        StoreColumn(setting1_, column1_);
        StoreColumn(setting2_, column2_);
    }
    QWidget::closeEvent(event);
}

void TVX_Vergleichen::BB_QClick() {
    close();
    emit windowRequested(ToolWindow::Quicktuning);
}

void TVX_Vergleichen::FillVehicleBox(TFGruppe& c) {
    ui(c).Names->reset();
}

void TVX_Vergleichen::RestoreColumn(const TSetting& s, TFGruppe& c) {
    // The text only: the search would load the column a first time, the vehicle index
    // below a second.
    restoring_ = true;
    if (s.SearchText == kPlaceholder) {
        ui(c).SearchBox->showPlaceholder();
    } else {
        ui(c).SearchBox->startTyping();
        ui(c).SearchBox->setText(s.SearchText);
    }
    restoring_ = false;
    const int vehicle =
        s.VehicleIndex >= 0 && s.VehicleIndex < ui(c).VehicleBox->count() ? s.VehicleIndex : 0;
    ui(c).VehicleBox->setCurrentIndex(vehicle);
    if (!LoadColumnTunings(c))
        return;
    selectTuningRow(ui(c).TuningList,
                    s.TuningIndex >= 0 && s.TuningIndex < ui(c).TuningList->count() ? s.TuningIndex
                                                                                    : 0);
    ShowColumnTuning(c);
    selectRow(ui(c).ValueList, s.ValueIndex);
}

void TVX_Vergleichen::StoreColumn(TSetting& s, const TFGruppe& c) {
    s.SearchText = ui(c).SearchBox->text();
    s.VehicleIndex = ui(c).VehicleBox->currentIndex();
    s.TuningIndex = ui(c).TuningList->currentRow();
    s.ValueIndex = ui(c).ValueList->currentRow();
}

bool TVX_Vergleichen::LoadColumnTunings(TFGruppe& c, bool warn) {
    const int vehicle = ui(c).VehicleBox->currentIndex();
    if (vehicle < 0 || vehicle >= state_.doc.vehicleCount())
        return false;
    return ReadColumnFile(c, vehicle, ui(c).VehicleBox->currentText(), warn);
}

bool TVX_Vergleichen::ReadColumnFile(TFGruppe& c, int vehicle, const QString& name, bool warn) {
    // A file or folder that vanished gives one box for the failed save, not a second one.
    const bool told = std::exchange(failureTold_, false);
    if (!c.File->loadOrKeep(name)) {
        if (!told)
            reportError(c.File->errors().join(QLatin1Char('\n')));
        // The lists stay with the vehicle they came from.
        if (c.loaded())
            ui(c).VehicleBox->setCurrentIndex(c.listsVehicle);
        return false;
    }
    if (!c.File->warning().isEmpty() && !told)
        prompter_.warning(c.File->warning());
    c.listsVehicle = vehicle;
    FillColumnLists(c);
    ShowColumnTuning(c, warn);
    return true;
}

void TVX_Vergleichen::FillColumnLists(TFGruppe& c) {
    const QSignalBlocker quiet(ui(c).TuningList);
    c.LineList.clear();
    ui(c).TuningList->clear();
    AddCurrentTuningLine(c);
    c.LineList += c.File->lines();
    ui(c).TuningList->addItems(TuningNames(c.LineList));
    ui(c).TuningList->setCurrentRow(0);
}

void TVX_Vergleichen::AddCurrentTuningLine(TFGruppe& c) {
    VehicleRow current;
    for (int column = 0; column < kColumnCount; ++column)
        current[static_cast<std::size_t>(column)] = state_.GetVehicleValue(c.listsVehicle, column);
    c.LineList.append(CurrentTuningLine(current));
}

void TVX_Vergleichen::ShowColumnTuning(TFGruppe& c, bool warn) {
    const int t = ui(c).TuningList->currentRow();
    if (t < 0 || t >= c.LineList.size())
        return;
    c.ShowsCurrent = t == 0;
    const SplitValues split = SplitTuningValues(TuningValuesPart(c.LineList[t]));
    if (split.incomplete && warn)
        prompter_.warning(incompleteTuningWarning(c.listsName()));
    c.Values = split.values;
    const int row = std::max(ui(c).ValueList->currentRow(), 0);
    ui(c).ValueList->clear();
    for (int k = 0; k < kColumnCount; ++k) {
        auto* item = new QListWidgetItem(c.Values[static_cast<std::size_t>(k)], ui(c).ValueList);
        item->setData(Qt::UserRole, ValueNames()[static_cast<std::size_t>(k)]);
    }
    ui(c).ValueList->setCurrentRow(row);
    markDifferences();
}

void TVX_Vergleichen::markDifferences() {
    const bool both = ui(column1_).ValueList->count() == kColumnCount &&
                      ui(column2_).ValueList->count() == kColumnCount;
    for (int k = 0; k < kColumnCount; ++k) {
        // The name differs between any two vehicles and tells nothing.
        const bool differs = both && k > 0 &&
                             ValuesDiffer(ui(column1_).ValueList->item(k)->text(),
                                          ui(column2_).ValueList->item(k)->text());
        for (const TFGruppe* c : {&column1_, &column2_}) {
            QListWidgetItem* item = ui(*c).ValueList->item(k);
            if (!item)
                continue;
            QFont font = ui(*c).ValueList->font();
            font.setBold(differs);
            item->setFont(font);
            item->setBackground(differs ? QBrush(kDifferentGround) : QBrush());
            item->setToolTip(differs ? QStringLiteral("%1: weicht von der anderen Seite ab")
                                           .arg(ValueNames()[static_cast<std::size_t>(k)])
                                     : QString());
        }
    }
}

bool TVX_Vergleichen::WriteColumnTuning(TFGruppe& c) {
    const int t = ui(c).TuningList->currentRow();
    if (t <= 0 || t >= c.LineList.size())
        return false;
    const TuningLineParts parts = CutTuningLine(c.LineList[t]);
    c.LineList[t] = FormatTuningLine(parts.name, parts.description, parts.date, c.Values);
    return SaveColumnTunings(c);
}

bool TVX_Vergleichen::SaveColumnTunings(TFGruppe& c) {
    if (!c.loaded())
        return false;
    // The file refuses lines for a file it did not read, and a file another program changed;
    // it then holds what the file holds, and the callers show that.
    if (!c.File->save(c.LineList.mid(1))) {
        prompter_.error(c.File->errors().join(QLatin1Char('\n')));
        failureTold_ = true;
        return false;
    }
    return true;
}

void TVX_Vergleichen::SearchColumnVehicle(TFGruppe& c) {
    const int found = ui(c).Names->firstStartingWith(ui(c).SearchBox->text());
    if (found < 0)
        return;
    ui(c).VehicleBox->setCurrentIndex(found);
    LoadColumnTunings(c);
}

void TVX_Vergleichen::SyncValueRow(TFGruppe& c, TFGruppe& o) {
    const int r = ui(c).ValueList->currentRow();
    selectRow(ui(o).ValueList, r);
    ui().L_S->setText(ValueNameText(r));
}

void TVX_Vergleichen::CopyTuningAcross(TFGruppe& c, TFGruppe& o) {
    const int i = ui(c).TuningList->currentRow();
    if (!c.loaded() || !o.loaded() || i < 0 || i >= c.LineList.size())
        return;
    const QString line = c.LineList[i];
    const QString name = ui(c).TuningList->item(i)->text();
    QString newName = name;
    while (TuningNameTaken(newName, entries(ui(o).TuningList))) {
        const std::optional<QString> answer = inputBox_.ask(
            this, QStringLiteral("Neuer Tuningname"), renamePrompt(), ProposedTuningName(name));
        if (!answer)
            return;
        if (const auto problem = TuningNameProblem(*answer)) {
            prompter_.information(*problem);
            continue;
        }
        newName = *answer;
    }
    const QString newLine = CopiedTuningLine(line, newName, o.listsName());
    o.LineList.append(newLine);
    ui(o).TuningList->addItem(newName);
    selectTuningRow(ui(o).TuningList, ui(o).TuningList->count() - 1);
    ShowColumnTuning(o);
    const bool saved = SaveColumnTunings(o);
    if (!saved)
        ReloadColumn(o, 0, ui(o).ValueList->currentRow());
    // One file shown twice: the source column must not keep a list without the copy.
    if (SharesTuningFile(sideOf(c, ui(c)), sideOf(o, ui(o))))
        ReloadColumn(c, i, ui(c).ValueList->currentRow());
}

void TVX_Vergleichen::CopyValueAcross(TFGruppe& c, TFGruppe& o) {
    const int r = ui(c).ValueList->currentRow();
    const int t = ui(o).TuningList->currentRow();
    switch (DecideValueCopy(sideOf(c, ui(c)), sideOf(o, ui(o)), r)) {
    case ValueCopy::Nothing:
        return;
    case ValueCopy::Protected:
        prompter_.information(protectedStandardMessage());
        return;
    case ValueCopy::VehicleSpecific:
        prompter_.information(vehicleSpecificMessage());
        return;
    case ValueCopy::Copy:
        break;
    }
    if (r >= ui(o).ValueList->count())
        return;
    const QString value = ui(c).ValueList->item(r)->text();
    // An empty value is a column the split left empty, no value to copy.
    if (value.isEmpty())
        return;
    // Columns of a values part with fewer than 36 values may stand in the wrong place, and a
    // rewrite of such a line would join its empty columns away.
    for (const TFGruppe* side : {&c, &o}) {
        if (!canApplyTuning(side->Values)) {
            const QListWidgetItem* entry = ui(*side).TuningList->currentItem();
            prompter_.error(incompleteTuningRefusedMessage(side->listsName(),
                                                           entry ? entry->text() : QString()));
            return;
        }
    }
    const int sourceTuning = ui(c).TuningList->currentRow();
    o.Values[static_cast<std::size_t>(r)] = value;
    ui(o).ValueList->item(r)->setText(value);
    markDifferences();
    if (o.ShowsCurrent) {
        // A copy is the user's own change, whatever showing a vehicle left behind.
        {
            const TrackChangesScope copying(state_, true);
            history_.beginStep(QStringLiteral("Wert kopieren"));
            state_.SetVehicleValue(o.listsVehicle, r, value);
            history_.endStep();
        }
        main_.selectVehicle(main_.currentVehicle());
    } else {
        WriteColumnTuning(o);
    }
    ReloadColumn(o, t, r);
    if (SharesTuningFile(sideOf(c, ui(c)), sideOf(o, ui(o))))
        ReloadColumn(c, sourceTuning, r);
}

void TVX_Vergleichen::ReloadColumn(TFGruppe& c, int tuning, int row, bool warn) {
    if (!c.loaded())
        return;
    ui(c).VehicleBox->setCurrentIndex(c.listsVehicle);
    // Its own file, whatever name the vehicle box shows now.
    if (!ReadColumnFile(c, c.listsVehicle, c.listsName(), warn))
        return;
    selectTuningRow(ui(c).TuningList,
                    tuning >= 0 && tuning < ui(c).TuningList->count() ? tuning : 0);
    ShowColumnTuning(c, warn);
    selectRow(ui(c).ValueList, row);
}

void TVX_Vergleichen::forgetLists(TFGruppe& c) {
    c.LineList.clear();
    ui(c).TuningList->clear();
    ui(c).ValueList->clear();
    ui(c).Names->clear();
    c.listsVehicle = -1;
    c.File->clear();
    c.ShowsCurrent = false;
    c.Values = {};
}

void TVX_Vergleichen::documentReplaced() {
    if (!ui_.isBuilt())
        return;
    if (!isVisible()) {
        // Lists of the old document would point at vehicles the new one may not have.
        forgetLists(column1_);
        forgetLists(column2_);
        return;
    }
    StoreColumn(setting1_, column1_);
    StoreColumn(setting2_, column2_);
    const QString name1 = ui(column1_).Chosen->text();
    const QString name2 = ui(column2_).Chosen->text();
    forgetLists(column1_);
    forgetLists(column2_);
    if (state_.doc.vehicleCount() == 0) {
        close();
        return;
    }
    FillVehicleBox(column1_);
    FillVehicleBox(column2_);
    // The same vehicles again where the new file has them.
    setting1_.VehicleIndex = std::max(ui(column1_).Names->firstNamed(name1), 0);
    setting2_.VehicleIndex = std::max(ui(column2_).Names->firstNamed(name2), 0);
    fillBothColumns();
}

void TVX_Vergleichen::valuesChanged(const ValueCells& cells) {
    if (!ui_.isBuilt())
        return;
    for (TFGruppe* c : {&column1_, &column2_}) {
        const int vehicle = c->listsVehicle;
        if (!c->loaded() || vehicle < 0 || vehicle >= state_.doc.vehicleCount() ||
            c->LineList.isEmpty() || !touchesVehicle(cells, vehicle))
            continue;
        c->LineList.removeFirst();
        AddCurrentTuningLine(*c);
        c->LineList.move(c->LineList.size() - 1, 0);
        if (!c->ShowsCurrent || ui(*c).ValueList->count() != kColumnCount)
            continue;
        // Row by row, so the selection and the scroll position stay.
        c->Values = SplitTuningValues(TuningValuesPart(c->LineList[0])).values;
        for (int k = 0; k < kColumnCount; ++k)
            ui(*c).ValueList->item(k)->setText(c->Values[static_cast<std::size_t>(k)]);
    }
    markDifferences();
}

void TVX_Vergleichen::fileReloaded(TFGruppe& c) {
    if (!ui_.isBuilt() || !c.loaded())
        return;
    if (!c.File->isLoaded()) {
        // Nothing can be written into the file until a load succeeds; the lists stay.
        if (isVisible())
            prompter_.error(c.File->errors().join(QLatin1Char('\n')));
        return;
    }
    // Also while hidden: lists that kept the old lines under the new stamp would write
    // them back with the next copy. The tuning shown stays by its name, as lines may have
    // moved in the file.
    const int t = ui(c).TuningList->currentRow();
    const QString shown = t >= 0 ? ui(c).TuningList->item(t)->text() : QString();
    const int row = ui(c).ValueList->currentRow();
    ui(c).VehicleBox->setCurrentIndex(c.listsVehicle);
    FillColumnLists(c);
    const int found = t > 0 ? static_cast<int>(entries(ui(c).TuningList).indexOf(shown, 1)) : 0;
    selectTuningRow(ui(c).TuningList, found > 0 ? found : 0);
    ShowColumnTuning(c, false);
    selectRow(ui(c).ValueList, row);
}

} // namespace vexkor
