#pragma once

#include "context/window_interfaces.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace vexkor {

class ChangeList;
class DocumentEvents;
class ValueHistory;
class ProgramState;

// "Änderungen": every value that differs from the file as loaded or last saved. A
// double-click goes to the value in the main window; "Zurücksetzen" puts the chosen values
// back to the file's text as one step.
class TVX_Aenderungen : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    TVX_Aenderungen(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                    MainWindowApi& main);

    void showWindow() override;
    // Built on the first showing; from then on the list follows every change.
    void ensureControls();

    void LB_ADblClick(const QModelIndex& index);
    void BB_ZClick();
    void BB_CClick();

    ChangeList* list() const { return list_; }
    QLabel* L_A = nullptr;
    QTableView* LB_A = nullptr;
    QPushButton* BB_Z = nullptr;
    QPushButton* BB_C = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void updateSummary();
    void updateButtons();

    ProgramState& state_;
    DocumentEvents& events_;
    ValueHistory& history_;
    MainWindowApi& main_;
    ChangeList* list_ = nullptr;
};

} // namespace vexkor
