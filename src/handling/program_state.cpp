#include "handling/program_state.h"

#include "handling/document_events.h"

namespace vexkor {

QString ProgramState::GetVehicleValue(int vehicle, int column) const {
    return doc.value(vehicle, column);
}

void ProgramState::SetVehicleValue(int vehicle, int column, const QString& text) {
    if (!doc.hasRow(vehicle) || column < 0 || column >= kColumnCount)
        return;
    doc.setValue(vehicle, column, text);
    if (TrackChanges)
        Modified = true;
    if (events)
        emit events->valueChanged(vehicle, column);
}

} // namespace vexkor
