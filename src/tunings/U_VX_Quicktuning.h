#pragma once

#include "context/tuning_manager_api.h"
#include "context/window_interfaces.h"
#include "core/date_texts.h"
#include "core/prompter.h"
#include "handling/document_events.h"
#include "platform/lazy.h"
#include "tuning_files/tuning_file.h"

#include <QHash>
#include <QVector>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace vexkor {

class TextList;
class ChosenVehicleName;
class VehicleNameModel;
class ValueHistory;
class ProgramState;
class SearchBox;

// "Quicktuning": the current values of a vehicle beside one of its stored tunings, and every
// edit of its tuning file. Its controls are built on the first showing (or the first call
// through the interface); TSetting lives from the start.
class TVX_Quicktuning : public QWidget, public ToolWindowApi, public TuningLoader {
    Q_OBJECT
public:
    // The window's memory between two showings (the compare window has a TSetting of its
    // own, so this one lives inside the class).
    struct TSetting {
        QString SearchText = QStringLiteral("Suche");
        int VehicleIndex = 0;
        int TuningIndex = 0;
        bool FirstShow = true;
    };

    TVX_Quicktuning(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                    TuningFileEvents& tuningFiles, Prompter& prompter, Clock clock,
                    MainWindowApi& main);

    // ToolWindowApi, TuningLoader
    void showWindow() override;
    QStringList vehicleNames() const override;
    int currentVehicle() const override;
    bool LoadVehicleTunings(int vehicle, TuningReport report) override;
    bool LoadVehicleTunings(int vehicle) {
        return LoadVehicleTunings(vehicle, TuningReport::Boxes);
    }
    void ShowCurrentTuning(int vehicle) override;

    // Selects a vehicle in the box, runs no handler and shows nothing. An index outside the
    // box is ignored.
    void selectVehicle(int vehicle);
    // Shows the window with the vehicle chosen, as a choice in its vehicle box would.
    void showWindowFor(int vehicle);
    // The vehicle whose file LB_D holds, or -1 after a failed load.
    int loadedVehicle() const { return loadedVehicle_; }
    // LB_D: the lines of the file last loaded; LB_GT: their names; the selected entry (-1).
    const QStringList& tuningLines() const { return file_.lines(); }
    QStringList tuningNames() const;
    int selectedTuning() const;

    // Writes the lines into the vehicle's tuning file and reads it back into LB_D and the
    // tuning list (the selected entry stays where it was; nothing is shown anew). Refused
    // (false, nothing written) unless LB_D holds that vehicle's file, so a vehicle's file only
    // ever receives lines loaded from it or made for it. A failed write is reported naming
    // the file; the lists then show the file as it is. Every window that shows the file hears
    // of the write through the program's TuningFileEvents.
    bool SaveVehicleTunings(int vehicle, const QStringList& lines, TuningReport report);
    bool SaveVehicleTunings(int vehicle, const QStringList& lines) {
        return SaveVehicleTunings(vehicle, lines, TuningReport::Boxes);
    }

    // Shows line `line` of LB_D in the information box and splits its values into row
    // `vehicle` of TuningValues (warning on incomplete values); the right column shows them.
    void ShowTuning(int line, int vehicle, TuningReport report);
    void ShowTuning(int line, int vehicle) { ShowTuning(line, vehicle, TuningReport::Boxes); }
    // TuningValues[vehicle][column], display form; empty outside the table.
    QString GetTuningValue(int vehicle, int column) const;

    // Messages of the last Silent operation (errors and warnings, German, in order).
    QStringList lastMessages() const { return lastMessages_; }

    void ShowSelectedTuning(int vehicle);
    void HighlightDifferences(bool on);

    const TSetting& setting() const { return setting_; }

    // The row captions and codes of the 36 value rows, in column order.
    static const std::array<const char*, 36>& rowCodes();
    static QString rowCaption(int column);

Q_SIGNALS:
    // A button asks for another window; the program start connects it.
    void windowRequested(vexkor::ToolWindow window);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildControls();
    void buildValueRows();
    void connectControls();
    void connectEvents();

    // Handlers
    void CB_AChange(int index);
    void E_SChange();
    void LB_GTClick(int row);
    void E_NChange();
    void M_BChange();
    void CB_UClick();
    void CB_SChange();
    void TS_SChange(int index);
    void BB_SClick();
    void BB_OClick();
    void BB_AClick();
    void BB_LClick();
    void BB_HClick();
    void BB_RClick();
    void BB_UClick();
    void BB_EClick();
    void BB_IClick();
    void BB_ZClick();
    void BB_VClick();
    void BB_CClick();

    void documentReplaced();
    void valuesChanged(const ValueCells& cells);
    void fileReloaded();

    void refillVehicles();
    bool loadLines(int vehicle, TuningReport report);
    // Asks whether to create the missing file and does; false after "Nein" or a failure,
    // which is told.
    bool offerTuningFile(int vehicle, const QString& name);
    void showLine(int line, int vehicle, TuningReport report);
    void clearTuningDisplay();
    void selectTuning(int index);
    void report(BoxKind kind, const QString& text, TuningReport how);
    // The vehicle chosen in CB_A, when its file is loaded and an entry is selected; boxes
    // for what is missing otherwise.
    bool checkSelection(int& vehicle, int& entry);
    bool checkLoaded(int vehicle);
    bool refuseStandard(int entry);
    TuningRow currentValues(int vehicle) const;
    // Writes after an edit; on success the entry is selected (and shown when asked).
    bool writeEdit(int vehicle, const TuningEdit& edit, bool show);

    // Built on first use; reached only through ui().
    struct Controls {
        QLabel* L_BA = nullptr;
        QComboBox* CB_A = nullptr;
        SearchBox* E_S = nullptr;
        QGroupBox* GB_ST = nullptr;
        QLabel* L_BGT = nullptr;
        TextList* LB_GT = nullptr;
        QGroupBox* GB_I = nullptr;
        QLineEdit* E_N = nullptr;
        QPlainTextEdit* M_B = nullptr;
        QLabel* P_E = nullptr;
        QPushButton* BB_A = nullptr;
        QPushButton* BB_H = nullptr;
        QPushButton* BB_R = nullptr;
        QGroupBox* GB_TW = nullptr;
        QTabBar* TS_S = nullptr;
        QWidget* P_S1 = nullptr;
        QWidget* P_S2 = nullptr;
        QGroupBox* GB_AT = nullptr;
        QWidget* P_AT1 = nullptr;
        QWidget* P_AT2 = nullptr;
        QGroupBox* GB_GT = nullptr;
        QWidget* P_GT1 = nullptr;
        QWidget* P_GT2 = nullptr;
        QCheckBox* CB_U = nullptr;
        QComboBox* CB_S = nullptr;
        QPushButton* BB_S = nullptr;
        QPushButton* BB_O = nullptr;
        QPushButton* BB_L = nullptr;
        QPushButton* BB_U = nullptr;
        QPushButton* BB_E = nullptr;
        QPushButton* BB_I = nullptr;
        QPushButton* BB_Z = nullptr;
        QPushButton* BB_V = nullptr;
        QPushButton* BB_C = nullptr;
        std::array<QLabel*, 36> captions_{};
        std::array<QLabel*, 36> left_{};
        std::array<QLabel*, 36> right_{};
    };
    Controls& ui() { return ui_.get(); }

    ProgramState& state_;
    DocumentEvents& events_;
    ValueHistory& history_;
    TuningFileEvents& tuningFiles_;
    Prompter& prompter_;
    Clock clock_;
    MainWindowApi& main_;
    // CB_A's rows, read from the document.
    VehicleNameModel* names_ = nullptr;
    ChosenVehicleName* chosen_ = nullptr;
    TSetting setting_;
    // LB_D: the lines of the vehicle's file last loaded, in file order.
    TuningFile file_;
    Lazy<Controls> ui_{[this](Controls&) { build(); }};

public:
    // The table of shown tunings, as the store describes it: only the vehicles whose tuning
    // was shown, not a row for every vehicle of the file.
    QHash<int, TuningRow> TuningValues;

private:
    int loadedVehicle_ = -1;
    int shownLine_ = -1;
    bool filling_ = false;
    // The user chose the vehicle here: a missing tuning file is offered, not only reported.
    bool offerMissingFile_ = false;
    bool rowChangedByPress_ = false;
    QString lastName_;
    QString lastDescription_;
    QStringList lastMessages_;

    std::array<bool, 72> red_{};
};

} // namespace vexkor
