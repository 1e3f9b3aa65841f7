#include "handling/program_state.h"

#include "handling/document_events.h"

namespace vexkor {

namespace {
bool inTable(const HandlingDocument& doc, int vehicle, int column) {
    return vehicle >= 0 && vehicle < doc.VehicleValues.size() && column >= 0 &&
           column < kColumnCount;
}
} // namespace

QString ProgramState::GetVehicleValue(int vehicle, int column) const {
    if (!inTable(doc, vehicle, column))
        return {};
    return doc.VehicleValues[vehicle][column];
}

void ProgramState::SetVehicleValue(int vehicle, int column, const QString& text) {
    if (!inTable(doc, vehicle, column))
        return;
    doc.VehicleValues[vehicle][column] = text;
    if (TrackChanges)
        Modified = true;
    if (events)
        emit events->valueChanged(vehicle, column);
}

} // namespace vexkor
