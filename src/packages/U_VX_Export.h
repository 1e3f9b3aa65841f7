#pragma once

#include "context/window_interfaces.h"
#include "core/line_file.h"
#include "platform/lazy.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace vexkor {

class DocumentEvents;
class FileDialogs;
class Prompter;
class TuningFileEvents;
class TuningVehicleBox;
class ProgramState;
class SearchBox;
class TextList;
class ChosenVehicleName;
class VehicleNameModel;

// "Tunings exportieren": tunings of several vehicles gathered, put in order and written
// into one package file.
class TVX_Export : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    // Opened from the tuning manager, whose vehicles it lists; centred on its parent, the
    // main window.
    TVX_Export(ProgramState& state, DocumentEvents& events, TuningFileEvents& tuningFiles,
               Prompter& prompter, FileDialogs& fileDialogs, TuningVehicleBox& manager,
               QWidget* parent);

    void showWindow() override;
    void LoadExportTunings(int vehicle);

    void BB_PClick();
    void BB_MClick();
    void BB_HClick();
    void BB_RClick();
    void BB_EClick();
    void BB_CClick();
    void CB_AChange();
    void E_SChange();

    // Hidden partners of the visible lists.
    QStringList LB_TD;
    QStringList LB_ED;
    QStringList LB_D;

private:
    // The controls come with the first use; a start shows nothing of them.
    void buildControls();
    void fillVehicles();
    void documentReplaced();
    void tuningFileWritten(const QString& vehicle, const QObject* writer);
    void clearAvailable();
    void moveChosen(int step);
    QString vehicleName() const;

    // The tuning file as last read. While it holds the same bytes, listing it again (as
    // "Entfernen" does) takes what was read instead of splitting and decoding it anew.
    struct ReadTuningFile {
        QString path;
        FileStamp stamp;
        QStringList lines;
        QString warning;
        QList<qsizetype> tunings; // the lines that are not blank
        QStringList names;        // their names
    };
    const ReadTuningFile* readTuningFile(const QString& vehicle);

    ProgramState& state_;
    // CB_A's rows, read from the document.
    VehicleNameModel* names_ = nullptr;
    ChosenVehicleName* chosen_ = nullptr;
    DocumentEvents& events_;
    TuningFileEvents& tuningFiles_;
    Prompter& prompter_;
    FileDialogs& fileDialogs_;
    TuningVehicleBox& manager_;
    ReadTuningFile lastRead_;
    bool listening_ = false;
    // Built on first use; reached only through ui().
    struct Controls {
        QComboBox* CB_A = nullptr;
        SearchBox* E_S = nullptr;
        TextList* LB_T = nullptr;
        TextList* LB_E = nullptr;
        QPushButton* BB_P = nullptr;
        QPushButton* BB_M = nullptr;
        QPushButton* BB_H = nullptr;
        QPushButton* BB_R = nullptr;
        QPushButton* BB_E = nullptr;
        QPushButton* BB_C = nullptr;
        // What the last write did, in a line beside the buttons.
        QLabel* L_R = nullptr;
    };
    Controls& ui() { return ui_.get(); }
    Lazy<Controls> ui_{[this](Controls&) { buildControls(); }};
};

} // namespace vexkor
