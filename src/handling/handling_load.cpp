#include "handling/handling_load.h"

#include "core/line_file.h"
#include "core/native_file.h"
#include "core/path_ops.h"
#include "handling/value_history.h"
#include "handling/vehicle_table.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vexkor {
namespace {

constexpr qsizetype kReturnMemoryAfterLines = 50000;

} // namespace

QString unsavedChangesOnLoadQuestion() {
    return QStringLiteral(
        "Sie haben Werte verändert und diese Änderungen noch nicht gespeichert.\n\r"
        "Durch erneutes Laden der Daten gehen diese Änderungen verloren.\n\r"
        "Möchten Sie speichern bevor Sie die Daten neu laden?");
}

QString notAHandlingFileMessage() {
    return QStringLiteral("Die angegebene Datei ist keine Handling-Datei: ihr Name muss auf "
                          "'handling.cfg' enden.\n\r"
                          "Bitte geben Sie unter Optionen den korrekten Pfad an.");
}

QString handlingFileNotFoundMessage() {
    return QStringLiteral("Die angegebene Handling-Datei konnte nicht gefunden werden.\n\r"
                          "Bitte geben Sie unter Optionen den korrekten Pfad an.");
}

QString notAHandlingFileCommandLineMessage(const QString& path) {
    return QStringLiteral("Die Datei '%1' ist keine Handling-Datei: ihr Name muss auf "
                          "'handling.cfg' enden.")
        .arg(QDir::toNativeSeparators(path));
}

QString noVehicleLinesCommandLineMessage(const QString& path) {
    return QStringLiteral("Die Datei '%1' ist keine Handling-Datei: sie enthält keine "
                          "vollständige Fahrzeugzeile.")
        .arg(QDir::toNativeSeparators(path));
}

QString handlingFileNotFoundCommandLineMessage(const QString& path) {
    return QStringLiteral("Die Handling-Datei '%1' wurde nicht gefunden.")
        .arg(QDir::toNativeSeparators(path));
}

QString moreIncompleteLinesMessage(int count) {
    return QStringLiteral("Achtung: %1 weitere Zeilen enthalten vermutlich unvollständige und "
                          "daher fehlerhafte Werte-Angaben.\n\rFür sie wird keine eigene "
                          "Meldung angezeigt.")
        .arg(count);
}

QString tooManyVehicleLinesReason() {
    return QStringLiteral("Die Datei hat mehr als %1 Fahrzeugzeilen.").arg(kMaxVehicleLines);
}

QString nulByteWarning(qsizetype position) {
    return QStringLiteral("Achtung: Die Datei enthält an Byte-Position %1 ein Nullzeichen.\n\r"
                          "Der Rest der Datei ab dieser Stelle wird nicht geladen und ginge "
                          "beim Speichern in die Originaldatei verloren.")
        .arg(position);
}

QString handlingPathProblem(const QString& path, const QString& programDir) {
    if (path.isEmpty())
        return QStringLiteral("Es ist kein Pfad zur Handling-Datei angegeben.");
    const QString file = QDir::toNativeSeparators(resolvePath(path, programDir));
    if (path.right(12) != QLatin1String("handling.cfg"))
        return QStringLiteral("Der Pfad '%1' nennt keine Handling-Datei: ihr Name muss auf "
                              "'handling.cfg' enden (Groß- und Kleinschreibung zählen).")
            .arg(file);
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("Der Pfad '%1' nennt einen Ordner, keine Datei.").arg(file);
    if (!info.isFile())
        return QStringLiteral("Die Datei '%1' gibt es nicht.").arg(file);
    return {};
}

bool isHandlingFilePath(const QString& path, const QString& programDir) {
    return path.right(12) == QLatin1String("handling.cfg") &&
           QFileInfo(resolvePath(path, programDir)).isFile();
}

LoadOutcome LoadHandlingFile(ProgramState& state, const QString& handlingFileSetting,
                             Prompter& prompter, LoadFor who,
                             const std::function<void(qint64, qint64)>& progress,
                             ChangesQuestion changes) {
    const bool program = who != LoadFor::CommandLine && who != LoadFor::SecondFile;
    // The settings' path is mended in Optionen; a path given for this run is named instead.
    const bool fromSettings = who == LoadFor::Program;
    if (changes == ChangesQuestion::Ask && state.hasUnsavedChanges() &&
        prompter.question(BoxKind::Confirmation, unsavedChangesOnLoadQuestion(),
                          Button::Yes | Button::No, Button::Yes) != Button::No)
        return LoadOutcome::Declined;

    // Modified stays until another file is read: a load that stops keeps the document and
    // its edits, and closing still asks about them.
    state.stopTrackingChanges();
    QDir programDir(state.ProgramDir());
    if (program && !programDir.exists(QStringLiteral("Kopien")))
        programDir.mkdir(QStringLiteral("Kopien"));

    // HandlingPath and FileLoaded stay those of the document in memory until another one
    // has been read: a save into the original after a failed load must not write the old
    // lines over the file that was asked for.
    const QString& path = handlingFileSetting;
    const QString file = resolvePath(path, state.ProgramDir());
    // The tool takes any name (the program's own backups are "Kopie_<time>.cfg") and
    // judges the file by what it holds.
    if (program && path.right(12) != QLatin1String("handling.cfg")) {
        prompter.error(fromSettings ? notAHandlingFileMessage()
                                    : notAHandlingFileCommandLineMessage(file));
        return LoadOutcome::WrongName;
    }
    if (!QFileInfo::exists(file)) {
        prompter.error(fromSettings ? handlingFileNotFoundMessage()
                                    : handlingFileNotFoundCommandLineMessage(file));
        return LoadOutcome::NotFound;
    }
    DocumentRead read = readDocumentLines(file);
    LineSorts sorts;
    if (read.ok) {
        sorts = sortLines(read.lines);
        if (static_cast<qsizetype>(sorts.vehicles.size()) > kMaxVehicleLines) {
            read.ok = false;
            read.error = cannotOpenMessage(file, tooManyVehicleLinesReason());
        }
    }
    if (!read.ok) {
        prompter.error(read.error);
        return LoadOutcome::Unreadable;
    }

    HandlingDocument& doc = state.doc;
    state.ClearModified();
    // Steps of the old document would write into the new one.
    if (state.history)
        state.history->clear();
    const qsizetype oldLines = doc.LB_D.size();
    doc.LB_D = std::move(read.lines);
    doc.byteOrderMark = read.bom;
    state.markLoaded(path, read.stamp);
    if (read.nulAt >= 0)
        prompter.warning(nulByteWarning(read.nulAt));
    IndexVehicleLines(doc, std::move(sorts.vehicles));
    // The tool's file may be anything: its warnings wait until a complete vehicle line
    // shows it is a handling file.
    QStringList warnings;
    int incomplete = 0;
    for (int i = 0; i < doc.vehicleCount(); ++i) {
        if (progress && i % 8192 == 0)
            progress(i, doc.vehicleCount());
        if (doc.splitLine(i))
            continue;
        if (++incomplete <= kMaxIncompleteWarnings)
            warnings.append(incompleteLineWarning(doc.value(i, 0)));
    }
    IndexSectionLines(doc, sorts.sections);
    // A big old document is gone: its pages go back to the system instead of staying with
    // the allocator as the peak of the load (which costs a walk over the heap).
    if (oldLines >= kReturnMemoryAfterLines)
        returnFreedMemory();
    if (incomplete > kMaxIncompleteWarnings)
        warnings.append(moreIncompleteLinesMessage(incomplete - kMaxIncompleteWarnings));
    if (!program && incomplete == doc.vehicleCount()) {
        prompter.error(noVehicleLinesCommandLineMessage(file));
        return LoadOutcome::WrongName;
    }
    for (const QString& warning : warnings)
        prompter.warning(warning);
    return LoadOutcome::Loaded;
}

} // namespace vexkor
