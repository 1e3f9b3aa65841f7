#pragma once

#include "tuning_files/tuning_store.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vexkor {

// What "Gewählter Wert:" names for each of the 36 value rows.
const std::array<QString, 36>& ValueNames();
// The name of a value row; "Name" for no row, as at the start.
QString ValueNameText(int row);
// Whether two value texts of one column say different things: numbers by their value
// ("1400,0" and "1400" are the same), other texts as written, apart from spaces around.
bool ValuesDiffer(const QString& a, const QString& b);

inline const QString kCurrentTuningName = QStringLiteral("Aktuelles Tuning");
inline constexpr int kMaxTuningNameLength = 50;

// The current values of a vehicle as a tuning line named "Aktuelles Tuning", in file form
// like every saved line, so a copy of it into a file keeps the file's format.
QString CurrentTuningLine(const TuningRow& current);
// A tuning line copied into another vehicle's file: the new name, the line's description,
// date and values, and the target vehicle's name as the first value.
QString CopiedTuningLine(const QString& line, const QString& newName, const QString& vehicleName);

// True when an entry of the tuning list other than entry 0 (the current values) is
// exactly the name.
bool TuningNameTaken(const QString& name, const QStringList& tuningList);
// What the rename box proposes each time it asks.
QString ProposedTuningName(const QString& name);
// Why a name typed into the rename box cannot become a tuning name, or nothing when it can:
// the name alphabet and the parentheses the import adds; a "|" would cut the line into the
// wrong fields.
std::optional<QString> TuningNameProblem(const QString& name);

// One side of a value copy. Indexes are -1 where nothing is selected; `loaded` is false
// while the column's lists belong to no vehicle.
struct CopySide {
    int vehicle = -1;
    QString vehicleName;
    int tuning = -1;
    QString tuningName;
    bool loaded = false;
};

enum class ValueCopy { Nothing, Protected, VehicleSpecific, Copy };

// Whether a value of row `row` of the source goes to the target, or which refusal applies.
// A copy onto the very value it comes from is skipped; the same tuning index of two
// different vehicles is a real copy.
ValueCopy DecideValueCopy(const CopySide& source, const CopySide& target, int row);

// After a write into the target, the source shows stale lines when both read one file.
inline bool SharesTuningFile(const CopySide& a, const CopySide& b) {
    return a.loaded && b.loaded && a.vehicleName == b.vehicleName;
}

} // namespace vexkor
