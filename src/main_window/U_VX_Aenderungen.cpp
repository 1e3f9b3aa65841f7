#include "main_window/U_VX_Aenderungen.h"

#include "context/undo_keys.h"
#include "handling/change_list.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "main_window/change_marks.h"
#include "platform/controls.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace vexkor {

TVX_Aenderungen::TVX_Aenderungen(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                                 MainWindowApi& main)
    : QWidget(main.widget(), Qt::Window), state_(state), events_(events), history_(history),
      main_(main) {
    setObjectName(QStringLiteral("TVX_Aenderungen"));
    setWindowTitle(QStringLiteral("Änderungen"));
}

// Everything else waits for the first showing, so the window costs the start nothing.
void TVX_Aenderungen::ensureControls() {
    if (list_)
        return;
    useProgramFont(this);
    resize(720, 400);
    setMinimumSize(420, 220);
    addUndoKeys(this, history_);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });
    list_ = new ChangeList(state_, events_, this);
    L_A = new QLabel(this);
    L_A->setObjectName(QStringLiteral("L_A"));
    LB_A = new QTableView(this);
    LB_A->setObjectName(QStringLiteral("LB_A"));
    LB_A->setModel(list_);
    LB_A->setItemDelegate(new ChangeMarks(*list_, LB_A));
    LB_A->setSelectionBehavior(QAbstractItemView::SelectRows);
    LB_A->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LB_A->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LB_A->setWordWrap(false);
    LB_A->verticalHeader()->hide();
    LB_A->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Fixed widths: a list of many thousand rows must not be measured.
    QHeaderView* header = LB_A->horizontalHeader();
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    header->resizeSection(ChangeList::VehicleSection, 14 * digit);
    header->resizeSection(ChangeList::ValueSection, 24 * digit);
    header->resizeSection(ChangeList::FileSection, 13 * digit);
    header->resizeSection(ChangeList::NowSection, 13 * digit);
    header->setStretchLastSection(true);
    BB_Z = makeButton(this, "BB_Z", QStringLiteral("Zurücksetzen"),
                      QStringLiteral(":/icons/rueckgaengig.svg"), QRect());
    BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect());
    BB_Z->setToolTip(QStringLiteral("Die gewählten Werte auf den Text in der Datei zurücksetzen"));

    connect(LB_A, &QTableView::doubleClicked, this, &TVX_Aenderungen::LB_ADblClick);
    connect(BB_Z, &QPushButton::clicked, this, &TVX_Aenderungen::BB_ZClick);
    connect(BB_C, &QPushButton::clicked, this, &TVX_Aenderungen::BB_CClick);
    connect(LB_A->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TVX_Aenderungen::updateButtons);
    // Counted once per step, after all its rows.
    connect(list_, &ChangeList::updated, this, [this] {
        updateSummary();
        updateButtons();
    });
    updateSummary();
    updateButtons();
}

void TVX_Aenderungen::updateSummary() {
    const ChangeCount count = list_->count();
    if (count.values == 0)
        L_A->setText(QStringLiteral("Kein Wert weicht von der Datei ab."));
    else if (count.values == 1)
        L_A->setText(QStringLiteral("1 Wert von 1 Fahrzeug weicht von der Datei ab."));
    else
        L_A->setText(changeCountText(count) +
                     QStringLiteral(" weichen von der Datei ab. Rot: kann das Spiel nicht "
                                    "verarbeiten, braun: ungewöhnlich."));
}

void TVX_Aenderungen::updateButtons() {
    BB_Z->setEnabled(LB_A->selectionModel()->hasSelection());
}

void TVX_Aenderungen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void TVX_Aenderungen::layOut() {
    if (!list_)
        return;
    const int margin = 8;
    const int buttonHeight = 25;
    const int buttonWidth = std::max({105, BB_Z->sizeHint().width(), BB_C->sizeHint().width()});
    const int labelHeight = L_A->fontMetrics().height() + 4;
    L_A->setGeometry(margin, margin, width() - 2 * margin, labelHeight);
    const int buttonsY = height() - margin - buttonHeight;
    LB_A->setGeometry(margin, margin + labelHeight + 4, width() - 2 * margin,
                      buttonsY - 8 - (margin + labelHeight + 4));
    BB_C->setGeometry(width() - margin - buttonWidth, buttonsY, buttonWidth, buttonHeight);
    BB_Z->setGeometry(BB_C->x() - 6 - buttonWidth, buttonsY, buttonWidth, buttonHeight);
}

void TVX_Aenderungen::showWindow() {
    ensureControls();
    layOut();
    showCentredOn(this, main_.widget());
}

void TVX_Aenderungen::LB_ADblClick(const QModelIndex& index) {
    if (!index.isValid())
        return;
    main_.editVehicleValue(list_->vehicleAt(index.row()), list_->columnAt(index.row()));
    main_.widget()->raise();
    main_.widget()->activateWindow();
}

void TVX_Aenderungen::BB_ZClick() {
    // The whole rows chosen, read from the selection's ranges: asking the selection row by
    // row costs a search each, far more than the step itself for a list of many.
    const int rows = list_->rowCount();
    std::vector<int> selectedColumns(static_cast<std::size_t>(rows));
    for (const QItemSelectionRange& range : LB_A->selectionModel()->selection()) {
        for (int r = std::max(0, range.top()); r <= range.bottom() && r < rows; ++r)
            selectedColumns[static_cast<std::size_t>(r)] += range.width();
    }
    QVector<QPair<int, int>> chosen;
    for (int r = 0; r < rows; ++r) {
        if (selectedColumns[static_cast<std::size_t>(r)] >= list_->columnCount())
            chosen.append({list_->vehicleAt(r), list_->columnAt(r)});
    }
    if (chosen.isEmpty())
        return;
    ProgramState& s = state_;
    {
        const TrackChangesScope tracking(s, true);
        const ValueBatch batch(&events_);
        history_.beginStep(QStringLiteral("Zurücksetzen"));
        for (const auto& [vehicle, column] : chosen)
            s.SetVehicleValue(vehicle, column, s.doc.savedValue(vehicle, column));
        history_.endStep();
    }
    // The editors show the current vehicle's values as they are now.
    const int current = main_.currentVehicle();
    if (std::any_of(chosen.cbegin(), chosen.cend(),
                    [current](const QPair<int, int>& c) { return c.first == current; }))
        main_.ShowVehicle(current);
}

void TVX_Aenderungen::BB_CClick() {
    hide();
}

} // namespace vexkor
