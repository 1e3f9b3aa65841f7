#pragma once

#include "handling/program_state.h"

#include <QString>
#include <QVector>

#include <optional>

namespace vexkor {

class Prompter;

// A changed value the game cannot take as it is.
struct RangeFinding {
    int vehicle = 0;
    int column = 0;
    QString vehicleName;
    QString value;   // display form
    QString allowed; // the range or rule it breaks, display form
};

// A plain decimal number in display or file form: an optional minus, digits, at most one
// comma or point. Anything else (letters, exponents, thousands marks) is no number here.
std::optional<double> rangeNumber(QStringView text);
// The same, digit by digit as the check first did it; rangeNumber gives the same doubles.
std::optional<double> rangeNumberByDigits(QStringView text);

// Whether the text is within the column's range (the other values of the vehicle aside).
bool inRange(int column, QStringView text);
// The text of the rule the value breaks for this vehicle, or an empty text: its range, and
// the known bad combinations (an upper suspension limit not above the lower one).
QString rangeProblem(const HandlingDocument& doc, int vehicle, int column);
// The same for the value's text as it stands.
QString rangeProblem(const HandlingDocument& doc, int vehicle, int column, QStringView text);

// Every value the next save would write anew that breaks its range or rule, by vehicle and
// column. Values as the file holds them are the game's own and are not judged.
QVector<RangeFinding> findRangeProblems(const HandlingDocument& doc);

QString rangeQuestion(const QVector<RangeFinding>& findings);
inline constexpr int kMaxRangeRows = 20;

// Before a save: asks "Trotzdem speichern?" when changed values break their ranges.
// Returns whether to write.
bool confirmRanges(const ProgramState& state, Prompter& prompter);

} // namespace vexkor
