#pragma once

#include "context/window_interfaces.h"
#include "tuning_files/tuning_store.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vexkor {

// How an operation tells about a failure: in a box at once, or only through lastMessages()
// (the Standard run gathers them, so a run over hundreds of vehicles opens a few boxes).
enum class TuningReport { Boxes, Silent };

// What the Standard dialog, the package export and import and the compare window may use of
// the tuning manager "Quicktuning". Vehicle indexes are those of its vehicle box, which lists
// the vehicles of the current document in the main window's order.
class TuningManagerApi : public ToolWindowApi {
public:
    virtual QWidget* widget() = 0;

    // The vehicle box CB_A: its items and the selected one (-1: none). The box is refilled
    // from the document on every showing and after every load of a handling file.
    virtual QStringList vehicleNames() const = 0;
    virtual int currentVehicle() const = 0;
    // Selects a vehicle in the box, runs no handler and shows nothing (the import points the
    // manager at its target before LoadVehicleTunings). An index outside the box is ignored.
    virtual void selectVehicle(int vehicle) = 0;
    // Shows the window with the vehicle chosen, as a choice in its vehicle box would.
    virtual void showWindowFor(int vehicle) = 0;

    // Loads the vehicle's tuning file into LB_D and the tuning list, selects and shows the
    // first entry. On a failure (unsafe name, folder or file missing, unreadable file) the
    // lists, the information box and the right column are emptied and false is returned;
    // nothing can then be saved for that vehicle until a load succeeds.
    virtual bool LoadVehicleTunings(int vehicle, TuningReport report) = 0;
    bool LoadVehicleTunings(int vehicle) {
        return LoadVehicleTunings(vehicle, TuningReport::Boxes);
    }
    // The vehicle whose file LB_D holds, or -1 after a failed load.
    virtual int loadedVehicle() const = 0;
    // LB_D: the lines of the file last loaded; LB_GT: their names; the selected entry (-1).
    virtual const QStringList& tuningLines() const = 0;
    virtual QStringList tuningNames() const = 0;
    virtual int selectedTuning() const = 0;

    // Writes the lines into the vehicle's tuning file and reads it back into LB_D and the
    // tuning list (the selected entry stays where it was; nothing is shown anew). Refused
    // (false, nothing written) unless LB_D holds that vehicle's file, so a vehicle's file only
    // ever receives lines loaded from it or made for it. A failed write is reported naming
    // the file; the lists then show the file as it is. Every window that shows the file hears
    // of the write through the program's TuningFileEvents.
    virtual bool SaveVehicleTunings(int vehicle, const QStringList& lines, TuningReport report) = 0;
    bool SaveVehicleTunings(int vehicle, const QStringList& lines) {
        return SaveVehicleTunings(vehicle, lines, TuningReport::Boxes);
    }

    // Shows line `line` of LB_D in the information box and splits its values into row
    // `vehicle` of TuningValues (warning on incomplete values); the right column shows them.
    virtual void ShowTuning(int line, int vehicle, TuningReport report) = 0;
    void ShowTuning(int line, int vehicle) { ShowTuning(line, vehicle, TuningReport::Boxes); }
    // TuningValues[vehicle][column], display form; empty outside the table.
    virtual QString GetTuningValue(int vehicle, int column) const = 0;
    // The left column shows the vehicle's current values.
    virtual void ShowCurrentTuning(int vehicle) = 0;

    // Messages of the last Silent operation (errors and warnings, German, in order).
    virtual QStringList lastMessages() const = 0;
};

} // namespace vexkor
