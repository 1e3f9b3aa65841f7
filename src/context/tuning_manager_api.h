#pragma once

#include <QStringList>

namespace vexkor {

// How an operation tells about a failure: in a box at once, or only through lastMessages()
// (the Standard run gathers them, so a run over hundreds of vehicles opens a few boxes).
enum class TuningReport { Boxes, Silent };

// What the package export and import use of the tuning manager "Quicktuning": its vehicle
// box CB_A, which lists the vehicles of the current document in the main window's order.
// The box is refilled from the document on every showing and after every load of a
// handling file.
class TuningVehicleBox {
public:
    virtual ~TuningVehicleBox() = default;
    // Its items and the selected one (-1: none).
    virtual QStringList vehicleNames() const = 0;
    virtual int currentVehicle() const = 0;
};

// What the Standard dialog uses besides: the tunings of a vehicle loaded and shown beside
// its current values. Vehicle indexes are those of the vehicle box.
class TuningLoader : public TuningVehicleBox {
public:
    // Loads the vehicle's tuning file into LB_D and the tuning list, selects and shows the
    // first entry. On a failure (unsafe name, folder or file missing, unreadable file) the
    // lists, the information box and the right column are emptied and false is returned;
    // nothing can then be saved for that vehicle until a load succeeds.
    virtual bool LoadVehicleTunings(int vehicle, TuningReport report) = 0;
    // The left column shows the vehicle's current values.
    virtual void ShowCurrentTuning(int vehicle) = 0;
};

} // namespace vexkor
