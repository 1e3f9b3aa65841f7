#pragma once

// Tuning files for an installation: one file with a "Standard" line for every vehicle of a
// handling file that has none yet. The program itself never creates tuning files; this is
// what the command-line tool vexkor-tunings runs.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace vexkor {

struct ProgramState;

// The description of every Standard line the tool writes.
QString generatedStandardDescription();

// What a run did, vehicle by vehicle.
struct GeneratedTunings {
    QStringList created; // vehicle names whose file was written
    QStringList skipped; // a file was there already (also a name that occurs twice)
    QStringList refused; // not a plain file name
    QStringList failed;  // German messages of writes that went wrong
};

// For each vehicle of the loaded document without a tuning file: writes "Standard|" +
// description + "|" + date + "|" + its 36 values in file form. Makes the folder "Tunings"
// when it is missing; never touches an existing file.
GeneratedTunings createStandardTunings(const ProgramState& state, const QString& programDir,
                                       const QString& date);

// The whole tool: arguments without the program name; returns the exit code. Without a
// program folder among the arguments, defaultProgramDir (made when missing) is used.
int runTuningGenerator(const QStringList& arguments, QTextStream& out, QTextStream& err,
                       const QDateTime& now, const QString& defaultProgramDir = QString());

} // namespace vexkor
