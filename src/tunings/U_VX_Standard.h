#pragma once

#include "context/window_interfaces.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace vexkor {

class DocumentEvents;
class Prompter;
class TuningFileEvents;
class TuningLoader;
class ValueHistory;
class ProgramState;

// At most this many boxes tell about vehicles a Standard run skipped; one summary follows.
inline constexpr int kMaxStandardRunBoxes = 5;

// "Standard": restores the Standard tuning of the chosen vehicles through the tuning
// manager's operations.
class TVX_Standard : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    TVX_Standard(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                 TuningFileEvents& tuningFiles, Prompter& prompter, TuningLoader& manager,
                 MainWindowApi& main);
    void showWindow() override;

    static QString skippedSummary(int skipped, int notShown);

private:
    // Built on the first showing; the program start only makes the frame.
    void buildControls();
    void FormShow();
    void BB_AClick();
    void BB_UClick();
    void BB_KClick();
    void BB_SClick();
    void BB_CClick();

    ProgramState& state_;
    DocumentEvents& events_;
    ValueHistory& history_;
    TuningFileEvents& tuningFiles_;
    Prompter& prompter_;
    TuningLoader& manager_;
    MainWindowApi& main_;
    QLabel* L_BA = nullptr;
    QListWidget* LB_A = nullptr;
    QPushButton* BB_A = nullptr;
    QPushButton* BB_U = nullptr;
    QPushButton* BB_K = nullptr;
    QPushButton* BB_S = nullptr;
    QPushButton* BB_C = nullptr;
};

} // namespace vexkor
