#pragma once

// A handling file none of whose vehicles has a tuning file yet: the user is asked once
// whether its values become the Standard tunings, while the file is as loaded. "Nein" is
// kept for that file in a small file of the program folder.

#include "core/line_file.h"
#include "core/prompter.h"

#include <QString>

namespace vexkor {

class ProgramState;

inline const QString kDeclinedStandardsFileName = QStringLiteral("Ohne Standard-Tunings.txt");

QString offerStandardTuningsQuestion();

// No vehicle of the document (with a name that can be a file name) has a tuning file.
bool noVehicleHasTuningFile(const ProgramState& state);
// The user said "Nein" for this handling file (a full path) before.
bool standardTuningsDeclined(const QString& programDir, const QString& handlingFile);
FileResult declineStandardTunings(const QString& programDir, const QString& handlingFile);

// Right after a load, before anything is edited: asks when it is due, then makes the
// tuning files or remembers the "Nein". Reports what went wrong in one box.
void offerStandardTunings(const ProgramState& state, Prompter& prompter, const QString& date);

} // namespace vexkor
