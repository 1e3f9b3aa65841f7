#pragma once

// The tuning files and their lines, without any window.
//
// A vehicle's tunings live in "Tunings/<vehicle name>.vxk" below the program folder, one
// tuning per line: name|description|date|values. The values part holds the 36 value texts
// of the vehicle in file form (decimal point), joined by single spaces; column 0 is the
// vehicle name, column 35 the rest of the vehicle line. The line named exactly "Standard"
// holds the vehicle's standard values and is protected against change.
//
// Everything here is a pure function on texts and lists of lines, apart from the load and
// the save at the end, which go through the line-file module. The tuning manager, the
// Standard dialog, the package export/import and the compare window all build on these.

#include "core/line_file.h"
#include "core/write_guard.h"
#include "handling/program_state.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace vexkor {

using TuningRow = VehicleRow; // 36 texts, display form (decimal comma)

inline const QString kStandardTuningName = QStringLiteral("Standard");
inline const QString kNoDescription = QStringLiteral("Ohne Beschreibung");
inline const QString kTuningFolder = QStringLiteral("Tunings");
inline const QString kTuningSuffix = QStringLiteral(".vxk");
inline constexpr int kTuningNameMaxLength = 50;
inline constexpr int kTuningDescriptionMaxLength = 250;

// ---- File names -------------------------------------------------------------------------

// A vehicle name may become a file name only when it is a plain name on every system: not
// empty, not "." or "..", none of / \ : * ? " < > | or a control character, and not a
// device name of Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with an extension).
bool isPlainFileName(const QString& vehicleName);
QString unsafeVehicleNameMessage(const QString& vehicleName);

// <programDir>/Tunings
QString tuningFolderPath(const QString& programDir);
// <programDir>/Tunings/<vehicleName>.vxk, or nothing for a name that is not a plain file
// name. The only place that turns a vehicle name into a path.
std::optional<QString> tuningFilePath(const QString& programDir, const QString& vehicleName);

// ---- One line ---------------------------------------------------------------------------

// A line cut at its first three "|". Missing separators give empty fields, and the text
// after the last separator found is the values part (a line without "|" is all values).
struct TuningLineParts {
    QString name;
    QString description;
    QString date;
    QString values;
};
TuningLineParts CutTuningLine(const QString& line);

// The name (entry of the tuning list) of a line: its first field.
QString TuningName(const QString& line);
// The names of all lines, in order: the tuning list beside LB_D.
QStringList TuningNames(const QStringList& lines);
// The text after the third "|" (see CutTuningLine for shorter lines).
QString TuningValuesPart(const QString& line);
// The first three fields, each followed by its "|": "name|description|date|".
QString TuningHeadText(const QString& line);
// The line with the given vehicle name in place of the first word of the values part (its
// column 0), wherever that word begins; separators (code <= 32) before and after it stay.
// A values part without a word gets the name after its separators.
QString ReplaceTuningVehicle(const QString& line, const QString& vehicleName);

// name|description|date| + the 36 values in file form, one space between them.
QString FormatTuningLine(const QString& name, const QString& description, const QString& date,
                         const TuningRow& values);

// The values part split like a vehicle line: runs of characters <= space separate, the first
// 35 words go to columns 0-34, the rest trimmed to column 35; points become commas. When
// column 35 stays empty the values are incomplete and the warning is due.
struct SplitValues {
    TuningRow values;
    bool incomplete = false;
};
SplitValues SplitTuningValues(const QString& valuesPart);
// "Achtung: Vermutlich unvollständige ... für '<vehicle>'." (two spaces before "für").
QString incompleteTuningWarning(const QString& vehicleName);

// "Tuning 01" ... "Tuning 09", "Tuning 10", ...: the first that no entry equals exactly.
QString NextTuningName(const QStringList& names);

// Index of the first line named exactly "Standard", or -1.
int findStandardTuning(const QStringList& lines);
bool isStandardTuning(const QStringList& lines, int index);
// Another entry than `index` already bears this name (exact comparison).
bool nameTakenByOther(const QStringList& lines, int index, const QString& name);
// A split row may be applied to a vehicle only when the split filled all 36 columns: the
// empty columns of a shorter values part would be stored, and the vehicle line saved with
// fewer values.
bool canApplyTuning(const TuningRow& values);
// Columns 1-35 of the row into the vehicle; column 0 is never applied, so the vehicle keeps
// its name whichever vehicle's file the tuning came from.
void ApplyTuningValues(ProgramState& state, int vehicle, const TuningRow& values);

// How the two value columns show the drive-type and engine-type letters (columns 15, 16):
// "F" Frontantrieb, "R" Heckantrieb, anything else Allradantrieb; "P" Benzinmotor,
// "D" Dieselmotor, anything else Elektromotor.
QString DriveTypeText(const QString& letter);
QString EngineTypeText(const QString& letter);

// Messages of the buttons that check before an edit.
QString protectedStandardMessage(); // "Das Standard-Tuning ist geschützt."
QString noSelectionMessage();       // "Es muss 1 Tuning ausgewählt sein."
QString nameTakenMessage();         // "Es gibt bereits ein Tuning mit diesem Namen."
QString emptyTuningNameMessage();   // "Bitte geben Sie einen Namen für das Tuning an."
// A refused apply of a tuning whose values part holds fewer than 36 values.
QString incompleteTuningRefusedMessage(const QString& vehicleName, const QString& tuningName);
// The vehicle's file could not be loaded, so nothing may be written into it or applied.
QString tuningsNotLoadedMessage(const QString& vehicleName);
// A Standard run found no line "Standard" in the vehicle's file.
QString noStandardTuningMessage(const QString& vehicleName);

// ---- The six edits ----------------------------------------------------------------------

// What an edit did: the new lines, the entry to select afterwards, and whether anything
// changed (and so must be written). An edit on an entry that does not exist changes nothing.
struct TuningEdit {
    QStringList lines;
    int selected = -1;
    bool changed = false;
};

// Appends FormatTuningLine(NextTuningName, "Ohne Beschreibung", today, current) at the end.
TuningEdit AppendTuning(const QStringList& lines, const QString& today, const TuningRow& current);
// Line s gets the current values, keeping its stored name; description and date as given.
TuningEdit ReplaceTuning(const QStringList& lines, int s, const QString& description,
                         const QString& date, const TuningRow& current);
// Line s gets a new name and description, with the values as they were loaded for it.
TuningEdit RewriteTuningHead(const QStringList& lines, int s, const QString& name,
                             const QString& description, const QString& date,
                             const TuningRow& loadedValues);
// Removes line s; the entry that moved into its place is selected, or the new last one.
TuningEdit DeleteTuning(const QStringList& lines, int s);
// Swap with the neighbour; on the first (last) entry nothing changes.
TuningEdit MoveTuningUp(const QStringList& lines, int s);
TuningEdit MoveTuningDown(const QStringList& lines, int s);

// ---- Files ------------------------------------------------------------------------------

QString tuningFolderMissingMessage(); // "Das Verzeichnis für gespeicherte Tunings ..."
QString tuningFileMissingMessage(const QString& vehicleName);

enum class TuningLoadError { None, UnsafeName, FolderMissing, FileMissing, Unreadable };
struct TuningFileRead {
    TuningLoadError failure = TuningLoadError::None;
    QString error; // German, for an error box
    QStringList lines;
    // A NUL byte ended the text: the lines before it are loaded, the warning is due, and
    // the file is never written back.
    QString warning;
    FileStamp stamp; // what was read, for the check before the next write
    bool ok() const { return failure == TuningLoadError::None; }
};
// Reads the vehicle's tuning file whole. Refuses unsafe names, missing folder or file, and
// anything that is not a plain file (pipes, devices, folders).
TuningFileRead loadTuningFile(const QString& programDir, const QString& vehicleName);

struct TuningSave {
    bool ok = true;
    QString error;
    // The file on disk is no longer what was loaded: nothing was written, the caller
    // loads it again and the user repeats the action.
    bool changedOutside = false;
    FileStamp stamp; // of the bytes written
};
// Writes the lines whole (QSaveFile, CR LF, a byte-order mark kept). Only ever rewrites an
// existing file; a new one comes only from createTuningFile. Refused, with
// nothing written, when the file changed since it was loaded (`loaded`) or holds a NUL byte.
TuningSave saveTuningFile(const QString& programDir, const QString& vehicleName,
                          const QStringList& lines, const FileStamp& loaded);
QString changedOutsideMessage(const QString& path);
QString nulInTuningFileWarning(const QString& path, qsizetype position);
QString nulInTuningFileRefusal(const QString& path, qsizetype position);
// For vexkor-tunings and Quicktuning's offer: writes a new file, never replacing one, also
// not one that another writer makes at the same moment (`exists`, with a message).
CreatedFile createTuningFile(const QString& programDir, const QString& vehicleName,
                             const QStringList& lines);

// Whoever writes a tuning file says so here; every window that shows the vehicle's file
// reloads it before it writes again, so no one writes back a stale copy.
class TuningFileEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    // `writer` already holds the new state and may ignore its own notice.
    void fileWritten(const QString& vehicleName, const QObject* writer);
};

} // namespace vexkor
