#pragma once

#include "context/window_interfaces.h"
#include "saving/save_logic.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace vexkor {

struct AppContext;
class SaveModeControls;

// The save dialog of "Jedes Mal nachfragen"; keeps its choices between showings and
// never looks at optionen.ini.
class TVX_Speichern : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    explicit TVX_Speichern(AppContext& context, QWidget* parent = nullptr);

    // Shows the dialog (not modal), centred on the main window.
    void showDialog();
    void showWindow() override { showDialog(); }
    SaveDialogChoices choices() const;

    void RB_KClick();
    void RB_EClick();
    void RB_FClick();
    void RB_OClick();
    void BB_CClick();
    void BB_SClick();
    void BB_AClick();

    SaveModeControls* saveMode = nullptr;
    QRadioButton* RB_K = nullptr;
    QRadioButton* RB_E = nullptr;
    QRadioButton* RB_F = nullptr;
    QCheckBox* CB_L = nullptr;
    QPushButton* BB_C = nullptr;
    QRadioButton* RB_O = nullptr;
    QCheckBox* CB_SK = nullptr;
    QPushButton* BB_S = nullptr;
    QPushButton* BB_A = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    AppContext& ctx_;
};

} // namespace vexkor
