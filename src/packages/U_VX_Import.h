#pragma once

#include "context/window_interfaces.h"
#include "core/date_texts.h"
#include "packages/package_rules.h"
#include "platform/lazy.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexkor {

class DocumentEvents;
class FileDialogs;
class Prompter;
class TuningFileEvents;
class TuningVehicleBox;
class ProgramState;
class MemoBox;
class SearchBox;
class TextList;
class ChosenVehicleName;
class VehicleNameModel;

// "Tunings importieren": chosen tunings of a package appended to one vehicle's tuning file,
// rewritten for that vehicle, with identical tunings and taken names handled as the
// options say.
class TVX_Import : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    // Opened from the tuning manager, whose vehicles it lists; centred on its parent, the
    // main window.
    TVX_Import(ProgramState& state, DocumentEvents& events, TuningFileEvents& tuningFiles,
               Prompter& prompter, Clock clock, FileDialogs& fileDialogs, TuningVehicleBox& manager,
               QWidget* parent);

    void showWindow() override;
    // False when the package was refused (damaged or unreadable); a missing file is no
    // refusal, it is simply not read.
    bool LoadPackageTunings();
    void ShowPackageTuningInfo(const QString& line);

    void BB_DClick();
    void BB_PClick();
    void BB_MClick();
    void BB_HClick();
    void BB_RClick();
    void BB_AClick();
    void BB_IClick();
    void BB_CClick();
    void LB_TClick();
    void LB_IClick();
    void CB_DClick();
    void E_SChange();

    ImportOptions importOptions() const;

    QString PackagePath;
    // Hidden partners of the visible lists.
    QStringList LB_TD;
    QStringList LB_ID;
    QStringList LB_D;

private:
    // The controls come with the first use; a start shows nothing of them.
    void buildControls();
    // The document's vehicles, `selected` chosen (the first where it names none).
    void fillVehicles(int selected);
    void documentReplaced();
    void moveChosen(int step);
    void showChosen(int row);

    // The package as last read and accepted. While its file holds the same bytes, listing it
    // again (as "Entfernen" does) takes what was read instead of checking every line anew.
    struct ReadPackageCopy {
        QString path;
        PackageRead read;
        QStringList names; // the first field of every line of read.lines
    };
    const ReadPackageCopy* readPackage();

    ProgramState& state_;
    // CB_A's rows, read from the document.
    VehicleNameModel* names_ = nullptr;
    ChosenVehicleName* chosen_ = nullptr;
    DocumentEvents& events_;
    TuningFileEvents& tuningFiles_;
    Prompter& prompter_;
    Clock clock_;
    FileDialogs& fileDialogs_;
    TuningVehicleBox& manager_;
    ReadPackageCopy lastRead_;
    // The entry of LB_I whose line the information box shows, or -1 (another one or none).
    int shownChosen_ = -1;

    // Built on first use; reached only through ui().
    struct Controls {
        QLineEdit* E_Q = nullptr;
        QPushButton* BB_D = nullptr;
        TextList* LB_T = nullptr;
        TextList* LB_I = nullptr;
        QPushButton* BB_P = nullptr;
        QPushButton* BB_M = nullptr;
        QPushButton* BB_H = nullptr;
        QPushButton* BB_R = nullptr;
        QLabel* P_N = nullptr;
        MemoBox* M_B = nullptr;
        QLabel* P_E = nullptr;
        QPushButton* BB_A = nullptr;
        QComboBox* CB_A = nullptr;
        SearchBox* E_S = nullptr;
        QRadioButton* RB_U = nullptr;
        QRadioButton* RB_N = nullptr;
        QCheckBox* CB_D = nullptr;
        QRadioButton* RB_DN = nullptr;
        QRadioButton* RB_DK = nullptr;
        QPushButton* BB_I = nullptr;
        QPushButton* BB_C = nullptr;
        // What the last write did, in a line beside the buttons.
        QLabel* L_R = nullptr;
    };
    Controls& ui() { return ui_.get(); }
    Lazy<Controls> ui_{[this](Controls&) { buildControls(); }};
};

} // namespace vexkor
