#pragma once

#include "context/window_interfaces.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexkor {

class FileDialogs;
class Prompter;
class SaveModeControls;
class Settings;
class ProgramState;

// The options dialog. Right after creating it, the program start has it read optionen.ini,
// which may run the automatic load; its controls, built on the first showing, edit the live
// settings.
class TVX_Optionen : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    TVX_Optionen(ProgramState& state, Settings& settings, Prompter& prompter,
                 FileDialogs& fileDialogs, MainWindowApi& main);

    // The start: reads optionen.ini (or writes the defaults), runs the automatic load when
    // the settings ask for it, or opens the file given for this run instead, and lets the
    // title animation run. The load may ask for this dialog, so the start calls it once the
    // request is connected.
    void readSettingsAtStart(const QString& fileForThisRun = {});

    // Shows the dialog (not modal), centred on the main window.
    void showDialog();
    // The controls are built on the first showing; the start reads the settings without them.
    void ensureControls();
    void showWindow() override { showDialog(); }

    // The controls' view of the settings lines (the context's Settings).
    const QStringList& LB_E() const;
    bool NewFileChosen = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers, named as the controls' events.
    void E_DPChange();
    void E_DPDblClick();
    void BB_ARPClick();
    void BB_DClick();
    void CB_ALClick();
    void RB_ASClick();
    void RB_KClick();
    void RB_EClick();
    void RB_FClick();
    void CB_LClick();
    void BB_CClick();
    void RB_OClick();
    void CB_SKClick();
    void CB_WClick();
    void RB_NClick();
    void CB_TClick();
    void BB_OKClick();
    void BB_AClick();

    QGroupBox* GB_H = nullptr;
    QLabel* L_DP = nullptr;
    QLineEdit* E_DP = nullptr;
    QPushButton* BB_ARP = nullptr;
    QPushButton* BB_D = nullptr;
    QCheckBox* CB_AL = nullptr;
    QGroupBox* GB_S = nullptr;
    QRadioButton* RB_AS = nullptr;
    SaveModeControls* saveMode = nullptr;
    QRadioButton* RB_N = nullptr;
    QCheckBox* CB_T = nullptr;
    QPushButton* BB_OK = nullptr;
    QPushButton* BB_A = nullptr;

    void buildControls();
    void connectControls();
    void setControlsFromLines();
    // optionen.ini as just written, perhaps with lines of another instance: in force here too.
    void takeWrittenSettings(const QStringList& lines);
    void updateEnabledStates();
    void setLine(int line, const QString& text);
    void setFlagLine(int line, bool on);

    ProgramState& state_;
    Settings& settings_;
    Prompter& prompter_;
    FileDialogs& fileDialogs_;
    MainWindowApi& main_;
    // The path as the dialog was opened with it: "OK" offers a changed one for loading.
    QString pathAtShow_;
};

// The texts of the dialog's own boxes.
QString emptyPathMessage();
QString disableWarningQuestion();
QString loadNewFileQuestion(const QString& path);
// A path refused at "OK": what is wrong with it, and the automatic load's state.
QString autoLoadOffMessage(const QString& problem, bool wasOn);
QString autoLoadQuestion();
QString readOnlyChoiceMessage(const QString& path);

} // namespace vexkor
