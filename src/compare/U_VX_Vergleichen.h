#pragma once

#include "context/window_interfaces.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "platform/lazy.h"
#include "tuning_files/tuning_file.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vexkor {

class InputBox;
class Prompter;
class TuningFileEvents;
class ValueHistory;
class ProgramState;
class SearchBox;
class ChosenVehicleName;
class VehicleNameModel;

// One column's controls, built with the window's other controls.
struct TFGruppeControls {
    QComboBox* VehicleBox = nullptr;
    // The box's rows, read from the document, and the name chosen in it.
    VehicleNameModel* Names = nullptr;
    ChosenVehicleName* Chosen = nullptr;
    vexkor::SearchBox* SearchBox = nullptr;
    QListWidget* TuningList = nullptr;
    QListWidget* ValueList = nullptr;
};

// One column's state; every column operation takes one and reaches its controls by Index.
struct TFGruppe {
    int Index = 0;
    QStringList LineList; // line 0: the current values; then the tuning file's lines
    bool ShowsCurrent = false;
    VehicleRow Values;
    // The file the lists come from, and the only one they are saved into: LineList from
    // line 1 on is what it holds, apart from an edit being saved. A failed load keeps both.
    TuningFile* File = nullptr;
    // The vehicle whose file the lists hold: -1 until a load succeeds.
    int listsVehicle = -1;
    const QString& listsName() const { return File->vehicleName(); }
    bool loaded() const { return listsVehicle >= 0; }
};

class TVX_Vergleichen : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    // What a column shows between a close and the next showing. Its own type, apart from
    // the tuning manager's TSetting of the same name.
    struct TSetting {
        QString SearchText = QStringLiteral("Suche");
        int VehicleIndex = 0;
        int ValueIndex = 0;
        int TuningIndex = 0;
    };

    TVX_Vergleichen(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                    TuningFileEvents& tuningFiles, Prompter& prompter, InputBox& inputBox,
                    MainWindowApi& main);

    void showWindow() override;

    const TSetting& setting(int column) const { return column == 0 ? setting1_ : setting2_; }

Q_SIGNALS:
    // A button asks for another window; the program start connects it.
    void windowRequested(vexkor::ToolWindow window);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Built on first use; reached only through ui().
    struct Controls {
        TFGruppeControls Column[2];
        QLabel* LB_S = nullptr;
        QLabel* L_S = nullptr;
        QPushButton* BB_Q = nullptr;
    };
    Controls& ui() { return ui_.get(); }
    TFGruppeControls& ui(const TFGruppe& c) { return ui().Column[c.Index]; }
    void build(Controls& u);
    void buildColumn(TFGruppeControls& u, TFGruppe& c, TFGruppe& o, int number, int left);

    void FillVehicleBox(TFGruppe& c);
    void RestoreColumn(const TSetting& s, TFGruppe& c);
    void StoreColumn(TSetting& s, const TFGruppe& c);
    bool LoadColumnTunings(TFGruppe& c, bool warn = true);
    void AddCurrentTuningLine(TFGruppe& c);
    void ShowColumnTuning(TFGruppe& c, bool warn = true);
    bool WriteColumnTuning(TFGruppe& c);
    bool SaveColumnTunings(TFGruppe& c);
    void SearchColumnVehicle(TFGruppe& c);
    void SyncValueRow(TFGruppe& c, TFGruppe& o);
    void CopyTuningAcross(TFGruppe& c, TFGruppe& o);
    void CopyValueAcross(TFGruppe& c, TFGruppe& o);

    // Reads the file of `name` into the column, for the vehicle box's entry `vehicle`.
    bool ReadColumnFile(TFGruppe& c, int vehicle, const QString& name, bool warn);
    // The column's lists again from its file, entry 0 selected.
    void FillColumnLists(TFGruppe& c);
    // The column's own vehicle again, with a tuning and a value row selected afterwards.
    void ReloadColumn(TFGruppe& c, int tuning, int row, bool warn = true);
    void forgetLists(TFGruppe& c);
    void documentReplaced();
    void valuesChanged(const ValueCells& cells);
    // Another window wrote the column's file and it was read again.
    void fileReloaded(TFGruppe& c);
    void BB_QClick();
    // Rows whose values differ between the two columns stand out on both sides.
    void markDifferences();
    // A missing file while both columns are filled is told once, after both.
    void reportError(const QString& text);
    void fillBothColumns();

    ProgramState& state_;
    DocumentEvents& events_;
    ValueHistory& history_;
    Prompter& prompter_;
    InputBox& inputBox_;
    MainWindowApi& main_;
    // One file per column, listening to the other writers also while the window is hidden.
    TuningFile file1_;
    TuningFile file2_;
    TFGruppe column1_;
    TFGruppe column2_;
    TSetting setting1_;
    TSetting setting2_;
    bool restoring_ = false;
    bool collecting_ = false;
    QStringList collected_;
    // A failed save was reported: the load that follows it tells nothing more about the file.
    bool failureTold_ = false;
    // The controls come with the first showing; a start shows nothing of them.
    Lazy<Controls> ui_{[this](Controls& u) { build(u); }};
};

} // namespace vexkor
