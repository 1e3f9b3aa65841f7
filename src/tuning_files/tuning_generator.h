#pragma once

// Tuning files for an installation: one file with a "Standard" line for every vehicle of a
// handling file that has none yet. This is what the command-line tool vexkor-tunings runs;
// "Quicktuning" uses the same for one vehicle it finds without a file.

#include "core/prompter.h"
#include "tuning_files/tuning_store.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vexkor {

// The description of every Standard line the tool writes.
QString generatedStandardDescription();

// What a run did, vehicle by vehicle.
struct GeneratedTunings {
    QStringList created; // vehicle names whose file was written
    QStringList skipped; // a file was there already (also a name that occurs twice)
    QStringList refused; // not a plain file name
    QStringList failed;  // German messages of writes that went wrong
    QStringList renewed; // an existing file whose Standard line was written anew
};

// What a run does with a file that is there already: leaves it, or writes its Standard
// line anew from the handling file (the other tunings stay as they are).
enum class ExistingFiles { Keep, RenewStandard };

// For each vehicle of the loaded document without a tuning file: writes "Standard|" +
// description + "|" + date + "|" + its 36 values in file form. Makes the folder "Tunings"
// when it is missing; never touches an existing file.
GeneratedTunings createStandardTunings(const ProgramState& state, const QString& programDir,
                                       const QString& date,
                                       ExistingFiles existing = ExistingFiles::Keep);

// One vehicle's Standard file, as the run above writes it; never replaces a file.
struct StandardFile {
    enum Outcome { Created, Exists, Refused, Failed } outcome;
    QString error; // German, for every outcome but Created
};
StandardFile createStandardTuningFile(const QString& programDir, const TuningRow& row,
                                      const QString& date);

// The vehicle's values as the handling file on disk holds them (not the edited ones): the
// vehicle at the same place when it bears the name, else the first of that name. Nothing,
// and the reason in `error`, when the file cannot be loaded or does not hold the vehicle.
std::optional<TuningRow> vehicleRowOnDisk(const QString& programDir, const QString& handlingPath,
                                          const QString& vehicleName, int vehicle, QString& error);
QString vehicleNotOnDiskMessage(const QString& vehicleName);
// Quicktuning's offer for a vehicle without a tuning file.
QString createTuningFileQuestion(const QString& vehicleName);
// The offer itself, also the import's: asks, then writes the vehicle's Standard file from the
// handling file on disk. True when the file was made; a failure is told in a box, "Nein"
// silently.
bool offerTuningFile(Prompter& prompter, const QString& programDir, const QString& handlingPath,
                     int vehicle, const QString& vehicleName, const QString& date);

// The whole tool: arguments without the program name; returns the exit code. Without a
// program folder among the arguments, defaultProgramDir (made when missing) is used.
int runTuningGenerator(const QStringList& arguments, QTextStream& out, QTextStream& err,
                       const QDateTime& now, const QString& defaultProgramDir = QString());

} // namespace vexkor
