#pragma once

#include "context/window_interfaces.h"
#include "handling/batch_edit.h"
#include "handling/document_events.h"
#include "handling/vehicle_kind.h"
#include "platform/lazy.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace vexkor {

class BatchPreviewModel;
class FilteredVehiclesModel;
class ProgramState;
class ValueHistory;

// "Mehrere Fahrzeuge ändern": one value of many vehicles at once. The vehicles come from a
// name filter and a kind; of the matching ones the user picks any number; the value, the
// operation and its operand give each of them a result, shown before anything is stored;
// "Übernehmen" stores them as one step.
class TVX_Mehrfach : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    TVX_Mehrfach(ProgramState& state, DocumentEvents& events, ValueHistory& history,
                 MainWindowApi& main);
    ~TVX_Mehrfach() override;

    void showWindow() override;

    // Handlers.
    void E_FChange();
    void CB_KChange();
    void BB_FAClick();
    void BB_FKClick();
    void CB_SChange();
    void CB_OChange();
    void E_WChange();
    void CB_WChange();
    void BB_UClick();
    void BB_CClick();

    // The kind choice's entries, in their order: every vehicle, then each kind.
    static QStringList kindCaptions();

    // The vehicles the list shows, and those of them chosen, in vehicle order.
    QVector<int> listedVehicles() const;
    QVector<int> chosenVehicles() const;
    // What "Übernehmen" would store now; nullopt while the operand is no number.
    std::optional<BatchEdit> edit() const;
    const QVector<BatchResult>& preview() const;

    // Built on first use; reached only through ui().
    struct Controls {
        QLineEdit* E_F = nullptr;
        QComboBox* CB_K = nullptr;
        QTreeView* LB_F = nullptr;
        QPushButton* BB_FA = nullptr;
        QPushButton* BB_FK = nullptr;
        QLabel* L_F = nullptr;
        QComboBox* CB_S = nullptr;
        QComboBox* CB_O = nullptr;
        QLabel* L_BW = nullptr;
        QLineEdit* E_W = nullptr;
        QComboBox* CB_W = nullptr;
        QTreeView* LB_V = nullptr;
        QLabel* L_V = nullptr;
        QPushButton* BB_U = nullptr;
        QPushButton* BB_C = nullptr;
        FilteredVehiclesModel* vehicles = nullptr;
        BatchPreviewModel* results = nullptr;
    };
    Controls& ui() { return ui_.get(); }

private:
    void build(Controls& u);
    void documentReplaced();
    void valuesChanged(const ValueCells& cells);
    void readKinds();
    // The list anew from the filter and the kind, the chosen ones kept.
    void refilter();
    void listSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // The operations and the operand of the column chosen.
    void fillOperations();
    void fillOperand();
    void updatePreview();
    int column() const;

    ProgramState& state_;
    DocumentEvents& events_;
    ValueHistory& history_;
    MainWindowApi& main_;
    // Kept for every vehicle, whether the filter shows it or not, once a kind is filtered for
    // (empty until then).
    std::vector<VehicleKind> kinds_;
    std::vector<char> chosen_;
    bool restoringSelection_ = false;
    Lazy<Controls> ui_{[this](Controls& u) { build(u); }};
};

} // namespace vexkor
