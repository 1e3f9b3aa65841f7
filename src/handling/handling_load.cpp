#include "handling/handling_load.h"

#include "core/line_file.h"
#include "core/path_ops.h"
#include "handling/vehicle_table.h"

#include <QDir>
#include <QFileInfo>

namespace vexkor {

QString unsavedChangesOnLoadQuestion() {
    return QStringLiteral(
        "Sie haben Werte verändert und diese Änderungen noch nicht gespeichert.\n\r"
        "Durch erneutes Laden der Daten gehen diese Änderungen verloren.\n\r"
        "Möchten Sie speichern bevor Sie die Daten neu laden?");
}

QString notAHandlingFileMessage() {
    return QStringLiteral("Die angegebene Datei ist keine Handling-Datei.\n\r"
                          "Bitte geben Sie unter Optionen den korrekten Pfad an.");
}

QString handlingFileNotFoundMessage() {
    return QStringLiteral("Die angegebene Handling-Datei konnte nicht gefunden werden.\n\r"
                          "Bitte geben Sie unter Optionen den korrekten Pfad an.");
}

QString moreIncompleteLinesMessage(int count) {
    return QStringLiteral("Achtung: %1 weitere Zeilen enthalten vermutlich unvollständige und "
                          "daher fehlerhafte Werte-Angaben.\n\rFür sie wird keine eigene "
                          "Meldung angezeigt.")
        .arg(count);
}

bool isHandlingFilePath(const QString& path, const QString& programDir) {
    return path.right(12) == QLatin1String("handling.cfg") &&
           QFileInfo(resolvePath(path, programDir)).isFile();
}

LoadOutcome LoadHandlingFile(ProgramState& state, const QString& handlingFileSetting,
                             Prompter& prompter) {
    if (state.Modified && prompter.ask(BoxKind::Confirmation, unsavedChangesOnLoadQuestion(),
                                       Button::Yes | Button::No) != Button::No)
        return LoadOutcome::Declined;

    state.ClearModified();
    state.TrackChanges = false;
    QDir programDir(state.ProgramDir);
    if (!programDir.exists(QStringLiteral("Kopien")))
        programDir.mkdir(QStringLiteral("Kopien"));

    const QString previousPath = state.HandlingPath;
    state.HandlingPath = handlingFileSetting;
    state.FileLoaded = false;
    if (state.HandlingPath.right(12) != QLatin1String("handling.cfg")) {
        prompter.error(notAHandlingFileMessage());
        return LoadOutcome::WrongName;
    }
    const QString file = resolvePath(state.HandlingPath, state.ProgramDir);
    if (!QFileInfo::exists(file)) {
        prompter.error(handlingFileNotFoundMessage());
        return LoadOutcome::NotFound;
    }
    LinesResult read = readLines(file);
    if (!read.ok) {
        prompter.error(read.error);
        // The old lines stay, so the path must stay theirs: a later save into the original
        // must not write them over the file that could not be read.
        state.HandlingPath = previousPath;
        return LoadOutcome::Unreadable;
    }

    HandlingDocument& doc = state.doc;
    doc.LB_D = std::move(read.lines);
    state.FileLoaded = true;
    IndexVehicleLines(doc);
    int incomplete = 0;
    for (int i = 0; i < doc.vehicleCount(); ++i) {
        if (SplitVehicleLine(doc, doc.LB_D[doc.LB_IDL[i].toInt()], i))
            continue;
        if (++incomplete <= kMaxIncompleteWarnings)
            prompter.warning(incompleteLineWarning(doc.value(i, 0)));
    }
    if (incomplete > kMaxIncompleteWarnings)
        prompter.warning(moreIncompleteLinesMessage(incomplete - kMaxIncompleteWarnings));
    return LoadOutcome::Loaded;
}

} // namespace vexkor
