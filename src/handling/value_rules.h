#pragma once

#include "core/prompter.h"
#include "handling/program_state.h"

#include <QString>

#include <optional>

namespace vexkor {

inline const QString kFloat = QStringLiteral("Float");
inline const QString kInteger = QStringLiteral("Integer");
inline const QString kNoSign = QStringLiteral("P");
// A minus sign at the start only: for the typed values of bars whose scale is signed.
inline const QString kLeadingSign = QStringLiteral("V");

QString FilterNumberText(const QString& text, const QString& fieldType, const QString& signClass);
QString NormalizeNumberText(const QString& text);
// Filters, beeps when the text changed, stores the normalised text for the vehicle and
// returns the filtered text for the field to show.
QString StoreEditedValue(ProgramState& state, Prompter& prompter, int vehicle, const QString& text,
                         const QString& fieldType, const QString& signClass, int column);

// The 80 characters a tuning name or description may hold.
const QString& nameAlphabet();
QString FilterNameText(const QString& text, Prompter& prompter);

// One bar slider step: from a mouse x (no value text) or from a shown value text.
struct SliderStep {
    bool ok = true;
    QString error; // conversion error, when the value text is not a number
    int position = 0;
    QString label;       // what the value label shows
    QString storeText;   // what goes into the column
    bool onScale = true; // the bar can stand at the value: not empty, not off its scale
};
SliderStep computeSliderStep(int kind, int x, const std::optional<QString>& valueText);

// Track bars and the ABS box: value text -> editor and back.
struct GearPosition {
    bool ok = true;
    QString error;
    int position = 1;
};
GearPosition gearPositionFor(const QString& text); // kept within 1-5
int driveTypePosition(const QString& text);
QString driveTypeText(int position);
int engineTypePosition(const QString& text);
QString engineTypeText(int position);
struct AbsState {
    bool ok = true;
    QString error;
    bool checked = false;
};
AbsState absStateFor(const QString& text);

} // namespace vexkor
