#pragma once

#include "core/line_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vexkor {

inline const QString kPackagesFolder = QStringLiteral("Packages");
inline const QString kPackageExtension = QStringLiteral(".vxk");
inline const QString kPackageFilter = QStringLiteral("Vexkor Packages (*.vxk)");

// What a package line and a chosen entry are called: vehicle + ": " + the tuning line
// (or its name).
QString PackageLine(const QString& vehicle, const QString& tuningLine);
QString PackageEntry(const QString& vehicle, const QString& tuningName);

// The line with its first field (the name) replaced; the rest from the first "|" on stays.
QString WithTuningName(const QString& line, const QString& name);
// The line with only its second field replaced. A line that is not a whole tuning line
// comes back unchanged.
QString WithDescription(const QString& line, const QString& description);

// "Package 01.vxk" … "Package 09.vxk", "Package 10.vxk", … without an upper limit.
QString PackageNumberName(qint64 number);
// The first numbered name that is not taken; gaps are filled.
QString ProposedPackageName(const std::function<bool(const QString&)>& taken);
// ".vxk" appended unless the last four characters are exactly ".vxk".
QString WithPackageExtension(const QString& path);

// A file inside the folder or any folder below it (both resolved, links followed).
bool LiesInFolder(const QString& file, const QString& folder);

// A package of a hundred thousand tunings stays far below both; anything larger is no
// package and is refused before it fills memory or the lists.
inline constexpr qint64 kMaxPackageBytes = 64LL * 1024 * 1024;
inline constexpr qsizetype kMaxPackageLineLength = 64 * 1024;

struct PackageRead {
    bool ok = true;
    QString error;     // German, ready for a message box
    QStringList lines; // the package lines, blank lines left out
    QString warning;   // a NUL byte ended the text: what stood before it is offered
    FileStamp stamp;   // of the bytes read, to tell a later change of the file
};
// Reads a package whole. A damaged or foreign file is refused as a whole: nothing of it
// is ever offered for import. progress is told how far the checking of the lines has come.
PackageRead ReadPackage(const QString& path,
                        const std::function<void(qint64, qint64)>& progress = {});
// Why a line is no tuning line the import takes, or nothing: longer than any tuning line
// can be, fewer than three "|", or a values part that is blank or whose first value is no
// vehicle name (which the import replaces by the target's).
std::optional<QString> TuningLineProblem(const QString& line);
bool IsWholeTuningLine(const QString& line);
// A blank line (nothing but characters up to the space) is no tuning.
bool IsBlankLine(const QString& line);
QString nulInPackageWarning(const QString& path, qsizetype position);
// A chosen tuning the import would refuse stops the export.
QString unexportableTuningMessage(const QString& vehicle, const QString& tuning,
                                  const QString& problem);

// The line of the export window after a write: "12 Tunings in 'Package 01.vxk' geschrieben".
QString exportedText(qsizetype tunings, const QString& fileName);
// The line of the import window after a write: "7 Tunings übernommen, 2 übersprungen".
QString importedText(qsizetype taken, qsizetype skipped);

enum class IdenticalTunings { Keep, Drop, Mark };
enum class NameClashes { Rename, Skip };
struct ImportOptions {
    IdenticalTunings identical = IdenticalTunings::Drop;
    NameClashes clashes = NameClashes::Rename;
};

// The import on a list of lines: the chosen package lines rewritten for the target vehicle
// and appended to the target's lines, identical ones dropped or marked, clashing names
// skipped or numbered. The target's own lines stay first and untouched. progress is told
// how far the merge has come, in line steps.
QStringList MergeImportedTunings(const QStringList& target, const QStringList& chosen,
                                 const QString& targetVehicle, const ImportOptions& options,
                                 const std::function<void(qint64, qint64)>& progress = {});

} // namespace vexkor
