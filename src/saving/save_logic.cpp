#include "saving/save_logic.h"

#include "core/native_file.h"
#include "core/path_ops.h"
#include "core/settings_lines.h"
#include "handling/range_guard.h"
#include "handling/vehicle_table.h"
#include "saving/copy_numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vexkor {
namespace {

// How one save goes, whoever started it.
struct SaveWay {
    bool asCopy = true;
    bool replaceOldCopy = true;
    bool fillGaps = true;
    bool withBackup = true;
    bool askBeforeOverwrite = true; // only without a backup
};

// A file (not a folder) at the name counts as missing, and mkdir then fails.
bool ensureFolder(const QString& programDir, const QString& name) {
    const QDir dir(programDir);
    if (QFileInfo(dir.filePath(name)).isDir())
        return true;
    dir.mkdir(name);
    return QFileInfo(dir.filePath(name)).isDir();
}

// The lines as the file holds them, a byte-order mark in front where the loaded file had one.
QByteArray documentBytes(const HandlingDocument& doc) {
    return joinLines(doc.LB_D, doc.byteOrderMark);
}

bool reportIfFailed(const FileResult& result, Prompter& prompter) {
    if (!result.ok)
        prompter.error(result.error);
    return result.ok;
}

// Every copy of the document, in Kopien or where the user chose, is written this one way.
SaveOutcome writeCopy(const ProgramState& state, const QString& path, Prompter& prompter) {
    return reportIfFailed(writeBytes(path, documentBytes(state.doc), writtenFrom(state.ProgramDir)),
                          prompter)
               ? SaveOutcome::Saved
               : SaveOutcome::Stopped;
}

SaveOutcome saveAsCopy(const ProgramState& state, const SaveWay& way, Prompter& prompter) {
    if (!ensureFolder(state.ProgramDir, kCopiesFolder)) {
        prompter.error(copiesFolderMessage());
        return SaveOutcome::Stopped;
    }
    QString name = kFixedCopyFileName;
    if (!way.replaceOldCopy) {
        const std::optional<int> n =
            way.fillGaps ? FirstFreeCopyNumber(state.ProgramDir) : NextCopyNumber(state.ProgramDir);
        if (!n) {
            prompter.error(copyNumbersUsedUpMessage());
            return SaveOutcome::Stopped;
        }
        name = CopyFileName(*n);
    }
    return writeCopy(state, QDir(state.ProgramDir).filePath(name), prompter);
}

SaveOutcome saveIntoOriginal(ProgramState& state, const SaveWay& way, Prompter& prompter,
                             const Clock& clock) {
    if (!state.FileLoaded) {
        prompter.error(originalPathMessage());
        return SaveOutcome::Stopped;
    }
    const QString original = resolvePath(state.HandlingPath, state.ProgramDir);
    // The file may have gone since the load; writing would quietly create a new one.
    if (!QFileInfo(original).isFile()) {
        prompter.error(originalMissingMessage(original));
        return SaveOutcome::Stopped;
    }
    // Checked before the backup, so a refused save leaves no backup behind.
    if (isReadOnlyFile(original)) {
        prompter.error(cannotWriteMessage(original, readOnlyReason()));
        return SaveOutcome::Stopped;
    }
    // The bytes as they are on disk: compared with what was loaded or last saved, so that
    // nothing another program wrote meanwhile is overwritten unasked, and kept as the backup.
    const BytesResult onDisk = readBytes(original);
    if (!onDisk.ok) {
        prompter.error(onDisk.error);
        return SaveOutcome::Stopped;
    }
    if (state.HandlingStamp.known && stampOf(onDisk.bytes) != state.HandlingStamp &&
        prompter.question(BoxKind::Warning, changedOnDiskQuestion(original),
                          Button::Yes | Button::No, Button::No, Button::No) != Button::Yes)
        return SaveOutcome::Stopped;
    const QByteArray bytes = documentBytes(state.doc);
    FileResult written;
    if (way.withBackup) {
        if (!ensureFolder(state.ProgramDir, kBackupsFolder)) {
            prompter.error(backupsFolderMessage());
            return SaveOutcome::Stopped;
        }
        const QString backup =
            QDir(state.ProgramDir).filePath(FreeBackupFileName(state.ProgramDir, clock()));
        // No more readable than the file it keeps.
        WriteOptions asTheOriginal;
        if (const FileOwnership was = ownershipOf(original); was.known)
            asTheOriginal.newFileMode = permissionBits(was.mode);
        if (!reportIfFailed(writeBytes(backup, onDisk.bytes, asTheOriginal), prompter))
            return SaveOutcome::Stopped;
        // With the old file safe in the backup, a folder that takes no temporary file
        // (the game's folder may be locked while the file itself is writable) is no reason
        // to refuse: the file is written over in place.
        WriteOptions options;
        options.way = WriteWay::InPlace;
        options.backup = backup;
        options.programDir = state.ProgramDir;
        written = writeBytes(original, bytes, options);
    } else {
        if (way.askBeforeOverwrite &&
            prompter.question(BoxKind::Warning, overwriteOriginalQuestion(),
                              Button::Yes | Button::No, Button::No) != Button::Yes)
            return SaveOutcome::Stopped;
        written = writeBytes(original, bytes, writtenFrom(state.ProgramDir));
    }
    if (!reportIfFailed(written, prompter))
        return SaveOutcome::Stopped;
    state.HandlingStamp = stampOf(bytes);
    return SaveOutcome::Saved;
}

SaveOutcome save(ProgramState& state, const SaveWay& way, Prompter& prompter, const Clock& clock) {
    if (!confirmRanges(state, prompter))
        return SaveOutcome::Stopped;
    const SaveOutcome outcome = way.asCopy ? saveAsCopy(state, way, prompter)
                                           : saveIntoOriginal(state, way, prompter, clock);
    if (outcome == SaveOutcome::Saved)
        state.markSaved(way.asCopy ? SavedInto::Copy : SavedInto::Original);
    return outcome;
}

} // namespace

QString nothingLoadedMessage() {
    return QStringLiteral("Es wurde noch keine Datei geladen.");
}

QString copyNumbersUsedUpMessage() {
    return QStringLiteral("Fehler beim Speichern.\n\rDie höchste Kopie-Nummer 999 wurde bereits "
                          "erreicht. Bitte löschen Sie einige ältere Kopien.\n\rEs wurde nicht "
                          "gespeichert.");
}

QString copiesFolderMessage() {
    return QStringLiteral(
        "Das Verzeichnis für die Kopien konnte weder gefunden noch erstellt werden.");
}

QString backupsFolderMessage() {
    return QStringLiteral(
        "Das Verzeichnis für die Sicherungskopien konnte weder gefunden noch erstellt werden.");
}

QString originalPathMessage() {
    return QStringLiteral("Das Speichern in der Originaldatei ist unmöglich, da der Pfad zur "
                          "Datei nicht stimmt.\n\rBitte geben Sie unter Optionen den korrekten "
                          "Pfad an.");
}

QString overwriteOriginalQuestion() {
    return QStringLiteral("Wollen Sie wirklich die Originaldatei überschreiben?");
}

QString originalMissingMessage(const QString& path) {
    return QStringLiteral("Die Originaldatei '%1' ist nicht mehr vorhanden. Sie wurde nach dem "
                          "Laden verschoben oder gelöscht.\n\rEs wurde nicht gespeichert.")
        .arg(QDir::toNativeSeparators(path));
}

QString changedOnDiskQuestion(const QString& path) {
    return QStringLiteral("Die Datei '%1' wurde seit dem Laden von einem anderen Programm "
                          "geändert. Trotzdem speichern?")
        .arg(QDir::toNativeSeparators(path));
}

QString cannotDeleteMessage(const QString& path) {
    return QStringLiteral("Die Datei '%1' konnte nicht gelöscht werden.")
        .arg(QDir::toNativeSeparators(path));
}

SaveOutcome SaveFromMainWindow(ProgramState& state, const QStringList& settings, Prompter& prompter,
                               const Clock& clock) {
    if (state.doc.LB_D.isEmpty()) {
        prompter.error(nothingLoadedMessage());
        return SaveOutcome::Stopped;
    }
    RebuildVehicleLines(state.doc);
    if (!isOn(settings, SaveAutomatically))
        return SaveOutcome::OpenDialog;
    SaveWay way;
    way.asCopy = isOn(settings, SaveAsCopy);
    way.replaceOldCopy = isOn(settings, ReplaceOldCopy);
    way.fillGaps = isOn(settings, FillGaps);
    way.withBackup = !isOn(settings, WithoutBackup);
    way.askBeforeOverwrite = !isOn(settings, IgnoreWarning);
    return save(state, way, prompter, clock);
}

SaveOutcome SaveFromDialog(ProgramState& state, const SaveDialogChoices& choices,
                           Prompter& prompter, const Clock& clock) {
    RebuildVehicleLines(state.doc);
    SaveWay way;
    way.asCopy = choices.asCopy;
    way.replaceOldCopy = choices.replaceOldCopy;
    way.fillGaps = choices.fillGaps;
    way.withBackup = !choices.withoutBackup;
    way.askBeforeOverwrite = true; // the dialog has no way to switch the question off
    return save(state, way, prompter, clock);
}

SaveOutcome SaveCopyAs(ProgramState& state, const QString& target, Prompter& prompter) {
    if (state.doc.LB_D.isEmpty()) {
        prompter.error(nothingLoadedMessage());
        return SaveOutcome::Stopped;
    }
    const QString file = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    // Over the loaded file itself a copy would skip the backup that saving into it makes.
    if (state.FileLoaded &&
        QFileInfo(file) == QFileInfo(resolvePath(state.HandlingPath, state.ProgramDir))) {
        prompter.error(copyOverOriginalMessage(file));
        return SaveOutcome::Stopped;
    }
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        prompter.error(
            cannotWriteMessage(file, info.isDir() ? isFolderReason() : notRegularFileReason()));
        return SaveOutcome::Stopped;
    }
    RebuildVehicleLines(state.doc);
    if (!confirmRanges(state, prompter))
        return SaveOutcome::Stopped;
    if (info.exists() &&
        prompter.question(BoxKind::Warning, replaceFileQuestion(file), Button::Yes | Button::No,
                          Button::No, Button::No) != Button::Yes)
        return SaveOutcome::Stopped;
    const SaveOutcome outcome = writeCopy(state, file, prompter);
    if (outcome == SaveOutcome::Saved)
        state.markSaved(SavedInto::Copy);
    return outcome;
}

QString copyOverOriginalMessage(const QString& path) {
    return QStringLiteral("'%1' ist die geladene Handling-Datei selbst.\n\rUm in sie zu "
                          "speichern, wählen Sie \"Speichern\" mit \"Im Original\"; dabei "
                          "entsteht auch eine Sicherungskopie.")
        .arg(QDir::toNativeSeparators(path));
}

QString replaceFileQuestion(const QString& path) {
    return QStringLiteral("Die Datei '%1' gibt es schon. Soll sie ersetzt werden?")
        .arg(QDir::toNativeSeparators(path));
}

QString plannedSaveTarget(const ProgramState& state, const SaveDialogChoices& choices) {
    if (!choices.asCopy) {
        if (!state.FileLoaded)
            return {};
        return QDir::cleanPath(resolvePath(state.HandlingPath, state.ProgramDir));
    }
    QString name = kFixedCopyFileName;
    if (!choices.replaceOldCopy) {
        const std::optional<int> n = choices.fillGaps ? FirstFreeCopyNumber(state.ProgramDir)
                                                      : NextCopyNumber(state.ProgramDir);
        if (!n)
            return {};
        name = CopyFileName(*n);
    }
    return QDir::cleanPath(QDir(state.ProgramDir).absoluteFilePath(name));
}

FileResult CleanUpCopies(ProgramState& state) {
    RebuildVehicleLines(state.doc);
    const QDir dir(state.ProgramDir);
    if (!ensureFolder(state.ProgramDir, kCopiesFolder))
        return {false, copiesFolderMessage()};
    // A copy that will not go is reported once, not once per copy.
    QString firstUndeleted;
    int undeleted = 0;
    for (int n = 1; n <= kHighestCopyNumber; ++n) {
        const QString path = dir.filePath(CopyFileName(n));
        if (!QFileInfo::exists(path) || QFile::remove(path))
            continue;
        if (undeleted++ == 0)
            firstUndeleted = path;
    }
    QStringList errors;
    if (undeleted > 0) {
        QString text = cannotDeleteMessage(firstUndeleted);
        if (undeleted > 1)
            text += QStringLiteral(" Auch %1 weitere Kopien konnten nicht gelöscht werden.")
                        .arg(undeleted - 1);
        errors.append(text);
    }
    const FileResult written = writeBytes(dir.filePath(CopyFileName(1)), documentBytes(state.doc),
                                          writtenFrom(state.ProgramDir));
    if (!written.ok)
        errors.append(written.error);
    if (errors.isEmpty())
        return {};
    return {false, errors.join(QStringLiteral("\n\r"))};
}

} // namespace vexkor
