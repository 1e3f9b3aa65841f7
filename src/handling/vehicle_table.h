#pragma once

#include "handling/program_state.h"

namespace vexkor {

// A vehicle line starts with one of the 26 capital letters A-Z.
bool isVehicleLine(const QString& line);
inline bool startsVehicleLine(char16_t first) {
    return first >= u'A' && first <= u'Z';
}

// Rebuilds LB_IDL from LB_D and makes both tables empty, one row per vehicle.
void IndexVehicleLines(HandlingDocument& doc);

// The vehicle lines and the lines that may be section lines ("!", "%", "$", "^" first), found
// in one pass over the lines.
struct LineSorts {
    std::vector<qint32> vehicles;
    std::vector<qint32> sections;
};
LineSorts sortLines(const DocumentLines& lines);
// IndexVehicleLines with the vehicle lines already found.
void IndexVehicleLines(HandlingDocument& doc, std::vector<qint32> vehicleLines);

// Fills row `vehicle` from the line, keeping the whitespace before each value.
// Returns false when the line holds fewer than 36 values.
bool SplitVehicleLine(HandlingDocument& doc, const QString& line, int vehicle);

// Splits the section lines and attaches them to their records (HandlingDocument::
// indexSections); after the vehicle lines are split.
void IndexSectionLines(HandlingDocument& doc);
void IndexSectionLines(HandlingDocument& doc, const std::vector<qint32>& candidates);

QString incompleteLineWarning(const QString& vehicleName);
// Why an editor of a column the vehicle's line lacks takes nothing (its tip).
QString missingColumnText(const QString& vehicleName, int valuesHeld, int column);

// Writes every vehicle's line back into LB_D from the tables.
void RebuildVehicleLines(HandlingDocument& doc);

} // namespace vexkor
