#include "saving/save_logic.h"

#include "core/native_file.h"
#include "core/path_ops.h"
#include "core/settings_lines.h"
#include "core/write_guard.h"
#include "handling/range_guard.h"
#include "handling/vehicle_table.h"
#include "saving/copy_numbers.h"
#include "saving/copy_sources.h"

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
    // Before the fixed copy of another file is replaced; the dialog shows it instead.
    bool askBeforeReplacingOtherCopy = true;
    // Told once every question is answered and the writing begins.
    SaveWriting writing;
};

void beginWriting(const SaveWay& way) {
    if (way.writing)
        way.writing();
}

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
    return doc.LB_D.joined(doc.byteOrderMark);
}

bool reportIfFailed(const FileResult& result, Prompter& prompter) {
    if (!result.ok)
        prompter.error(result.error);
    return result.ok;
}

bool reportIfFailed(const GuardedWrite& result, Prompter& prompter) {
    if (!result.ok())
        prompter.error(result.error);
    return result.ok();
}

// The copy is written; where it came from is worth a word when it cannot be kept.
void recordSource(const ProgramState& state, const QString& copyPath, const Clock& clock,
                  Prompter& prompter) {
    const QString name = QDir(state.ProgramDir()).relativeFilePath(copyPath);
    const FileResult recorded =
        recordCopySource(state.ProgramDir(), name, documentSource(state), clock());
    if (!recorded.ok)
        prompter.warning(copySourceNotRecordedMessage(recorded.error));
}

// A copy of the document under a name it may replace, in Kopien or where the user chose:
// under the target's lock, and only while the target is as the writer saw it.
GuardedWrite writeCopy(const ProgramState& state, const QString& path, const SeenFile& seen,
                       const QByteArray& bytes) {
    return writeGuarded(path, state.ProgramDir(), seen,
                        [&] { return writeBytes(path, bytes, writtenFrom(state.ProgramDir())); });
}

SaveOutcome saveAsCopy(const ProgramState& state, const SaveWay& way, Prompter& prompter,
                       const Clock& clock) {
    if (!ensureFolder(state.ProgramDir(), kCopiesFolder)) {
        prompter.error(copiesFolderMessage());
        return SaveOutcome::Stopped;
    }
    const QDir dir(state.ProgramDir());
    if (way.replaceOldCopy) {
        if (way.askBeforeReplacingOtherCopy) {
            if (const std::optional<CopySource> other = otherSourceOf(state, kFixedCopyFileName);
                other &&
                prompter.question(
                    BoxKind::Warning,
                    replaceCopyOfQuestion(kFixedCopyFileName, *other, documentSource(state)),
                    Button::Yes | Button::No, Button::No, Button::No) != Button::Yes)
                return SaveOutcome::Stopped;
        }
        const QString path = dir.filePath(kFixedCopyFileName);
        beginWriting(way);
        const QByteArray bytes = documentBytes(state.doc);
        if (!reportIfFailed(writeCopy(state, path, SeenFile::anything(), bytes), prompter))
            return SaveOutcome::Stopped;
        recordSource(state, path, clock, prompter);
        return SaveOutcome::Saved;
    }
    beginWriting(way);
    const QByteArray bytes = documentBytes(state.doc);
    // Numbered anew when another writer took the number first: no copy replaces another.
    const CreatedUnderName copy = createUnderFreeName(
        [&]() -> std::optional<QString> {
            const std::optional<int> n = way.fillGaps ? FirstFreeCopyNumber(state.ProgramDir())
                                                      : NextCopyNumber(state.ProgramDir());
            if (!n)
                return std::nullopt;
            return dir.filePath(CopyFileName(*n));
        },
        bytes, writtenFrom(state.ProgramDir()));
    if (copy.noName) {
        prompter.error(copyNumbersUsedUpMessage());
        return SaveOutcome::Stopped;
    }
    if (!reportIfFailed(copy.result, prompter))
        return SaveOutcome::Stopped;
    recordSource(state, copy.path, clock, prompter);
    return SaveOutcome::Saved;
}

// The backup (when asked for) and the write of the original, under the original's lock and
// only while it still holds `replaced`, the bytes the user agreed to replace: so the backup
// holds exactly what the write replaces.
GuardedWrite replaceOriginal(const ProgramState& state, const QString& original,
                             const QByteArray& replaced, const SeenFile& seen,
                             const QByteArray& bytes, bool withBackup, const Clock& clock,
                             QString& backup) {
    backup.clear();
    GuardedSteps steps;
    if (withBackup) {
        steps.prepare = [&] {
            const QDir dir(state.ProgramDir());
            // No more readable than the file it keeps.
            WriteOptions asTheOriginal = writtenFrom(state.ProgramDir());
            if (const FileOwnership was = ownershipOf(original); was.known)
                asTheOriginal.newFileMode = permissionBits(was.mode);
            const CreatedUnderName made = createUnderFreeName(
                [&]() -> std::optional<QString> {
                    return dir.filePath(FreeBackupFileName(state.ProgramDir(), clock()));
                },
                replaced, asTheOriginal);
            if (made.result.ok)
                backup = made.path;
            return guardedResult(made.result);
        };
    }
    steps.write = [&] {
        WriteOptions options = writtenFrom(state.ProgramDir());
        if (withBackup) {
            // With the old file safe in the backup, a folder that takes no temporary file
            // (the game's folder may be locked while the file itself is writable) is no
            // reason to refuse: the file is written over in place.
            options.way = WriteWay::InPlace;
            options.backup = backup;
        }
        return guardedResult(writeBytes(original, bytes, options));
    };
    const GuardedWrite written = writeGuarded(original, state.ProgramDir(), seen, steps);
    // Changed under the lock: the backup holds a state that is not replaced now.
    if (written.outcome == GuardOutcome::Changed && !backup.isEmpty()) {
        QFile::remove(backup);
        backup.clear();
    }
    return written;
}

// The backup is made; what it was made of is worth a word when it cannot be kept.
void recordBackup(const ProgramState& state, const QString& backupPath, const Clock& clock,
                  Prompter& prompter) {
    const QString name = QDir(state.ProgramDir()).relativeFilePath(backupPath);
    const FileResult recorded =
        recordBackupSource(state.ProgramDir(), name, documentSource(state), clock());
    if (!recorded.ok)
        prompter.warning(backupSourceNotRecordedMessage(recorded.error));
}

SaveOutcome saveIntoOriginal(ProgramState& state, const SaveWay& way, Prompter& prompter,
                             const Clock& clock) {
    if (!state.FileLoaded()) {
        prompter.error(originalPathMessage());
        return SaveOutcome::Stopped;
    }
    const QString original = resolvePath(state.HandlingPath(), state.ProgramDir());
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
    const QByteArray bytes = documentBytes(state.doc);
    // The state the user knows of: as loaded or last saved, later as agreed to in a question.
    FileStamp known = state.HandlingStamp();
    bool overwriteAsked = !way.askBeforeOverwrite || way.withBackup;
    // Another program may write the file while a question is open: after every answer the
    // file is read again, and a state the user was not asked about is asked about.
    while (true) {
        const ReadAndSeen onDisk = readAsSeen(original);
        if (!onDisk.read.ok) {
            prompter.error(onDisk.read.error);
            return SaveOutcome::Stopped;
        }
        const FileStamp& seen = onDisk.seen.stamp;
        if (!known.known)
            known = seen;
        if (seen != known) {
            if (prompter.question(BoxKind::Warning, changedOnDiskQuestion(original),
                                  Button::Yes | Button::No, Button::No, Button::No) != Button::Yes)
                return SaveOutcome::Stopped;
            known = seen;
            continue;
        }
        if (!overwriteAsked) {
            if (prompter.question(BoxKind::Warning, overwriteOriginalQuestion(),
                                  Button::Yes | Button::No, Button::No) != Button::Yes)
                return SaveOutcome::Stopped;
            overwriteAsked = true;
            continue;
        }
        if (way.withBackup && !ensureFolder(state.ProgramDir(), kBackupsFolder)) {
            prompter.error(backupsFolderMessage());
            return SaveOutcome::Stopped;
        }
        beginWriting(way);
        QString backup;
        const GuardedWrite written = replaceOriginal(
            state, original, onDisk.read.bytes, onDisk.seen, bytes, way.withBackup, clock, backup);
        if (written.outcome == GuardOutcome::Changed)
            continue;
        // Also when the write failed after it: the backup still holds the file as it was.
        if (!backup.isEmpty())
            recordBackup(state, backup, clock, prompter);
        if (!reportIfFailed(written, prompter))
            return SaveOutcome::Stopped;
        break;
    }
    state.markWritten(stampOf(bytes));
    return SaveOutcome::Saved;
}

SaveOutcome save(ProgramState& state, const SaveWay& way, Prompter& prompter, const Clock& clock) {
    if (!confirmRanges(state, prompter))
        return SaveOutcome::Stopped;
    const SaveOutcome outcome = way.asCopy ? saveAsCopy(state, way, prompter, clock)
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
                               const Clock& clock, const SaveWriting& writing) {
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
    way.writing = writing;
    return save(state, way, prompter, clock);
}

SaveOutcome SaveFromDialog(ProgramState& state, const SaveDialogChoices& choices,
                           Prompter& prompter, const Clock& clock, const SaveWriting& writing) {
    RebuildVehicleLines(state.doc);
    SaveWay way;
    way.asCopy = choices.asCopy;
    way.replaceOldCopy = choices.replaceOldCopy;
    way.fillGaps = choices.fillGaps;
    way.withBackup = !choices.withoutBackup;
    way.askBeforeOverwrite = true;           // the dialog has no way to switch the question off
    way.askBeforeReplacingOtherCopy = false; // its target line says so before the click
    way.writing = writing;
    return save(state, way, prompter, clock);
}

SaveOutcome SaveCopyAs(ProgramState& state, const QString& target, Prompter& prompter,
                       const SaveWriting& writing) {
    if (state.doc.LB_D.isEmpty()) {
        prompter.error(nothingLoadedMessage());
        return SaveOutcome::Stopped;
    }
    const QString file = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    // Over the loaded file itself a copy would skip the backup that saving into it makes.
    if (state.FileLoaded() &&
        QFileInfo(file) == QFileInfo(resolvePath(state.HandlingPath(), state.ProgramDir()))) {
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
    QByteArray bytes;
    for (;;) {
        const SeenFile seen = seeFile(file);
        if (seen.kind != SeenFile::Kind::Absent &&
            prompter.question(BoxKind::Warning, replaceFileQuestion(file), Button::Yes | Button::No,
                              Button::No, Button::No) != Button::Yes)
            return SaveOutcome::Stopped;
        if (bytes.isEmpty()) {
            if (writing)
                writing();
            bytes = documentBytes(state.doc);
        }
        const GuardedWrite written = writeCopy(state, file, seen, bytes);
        // Another writer came first: the question is asked about what is there now.
        if (written.outcome == GuardOutcome::Changed)
            continue;
        if (!reportIfFailed(written, prompter))
            return SaveOutcome::Stopped;
        break;
    }
    state.markSaved(SavedInto::Copy);
    return SaveOutcome::Saved;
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
        if (!state.FileLoaded())
            return {};
        return QDir::cleanPath(resolvePath(state.HandlingPath(), state.ProgramDir()));
    }
    QString name = kFixedCopyFileName;
    if (!choices.replaceOldCopy) {
        const std::optional<int> n = choices.fillGaps ? FirstFreeCopyNumber(state.ProgramDir())
                                                      : NextCopyNumber(state.ProgramDir());
        if (!n)
            return {};
        name = CopyFileName(*n);
    }
    return QDir::cleanPath(QDir(state.ProgramDir()).absoluteFilePath(name));
}

FileResult CleanUpCopies(ProgramState& state, const Clock& clock) {
    RebuildVehicleLines(state.doc);
    const QDir dir(state.ProgramDir());
    if (!ensureFolder(state.ProgramDir(), kCopiesFolder))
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
    const QString first = dir.filePath(CopyFileName(1));
    const QByteArray bytes = documentBytes(state.doc);
    const GuardedWrite written = writeGuarded(first, state.ProgramDir(), SeenFile::anything(), [&] {
        return writeBytes(first, bytes, writtenFrom(state.ProgramDir()));
    });
    if (!written.ok())
        errors.append(written.error);
    FileResult recorded = forgetMissingCopies(state.ProgramDir());
    if (recorded.ok && written.ok())
        recorded =
            recordCopySource(state.ProgramDir(), CopyFileName(1), documentSource(state), clock());
    if (!recorded.ok)
        errors.append(copySourceNotRecordedMessage(recorded.error));
    if (errors.isEmpty())
        return {};
    return {false, errors.join(QStringLiteral("\n\r"))};
}

} // namespace vexkor
