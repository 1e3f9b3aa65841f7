#pragma once

// A file written over in place is new text with an old tail while the write runs. Before the
// first byte goes over the old ones, a small record in the program folder says which file is
// written, what it is to hold and which backup holds what it held; the record goes once the
// write is done. A start that finds one tells the user.

#include "core/line_file.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace vexkor {

// Below the program folder: the records and the backups that in-place writes make themselves.
inline constexpr char kJournalFolder[] = "Schreibprotokoll";

QString journalFolderPath(const QString& programDir);

// One in-place write of `target`. Only one writer of a target keeps a record at a time; a
// second one waits briefly, then is refused.
class WriteJournal {
public:
    WriteJournal(const QString& programDir, const QString& target);
    ~WriteJournal();
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    // Takes the target's record lock, making the folder where needed.
    FileResult open();
    // A free name for a backup of the target's old bytes, in the journal folder.
    QString freeBackupPath() const;
    // Records the write, durably, before it begins.
    FileResult begin(const QString& backup, bool ownBackup, const QByteArray& oldBytes,
                     const QByteArray& newBytes);
    // The write is over (done or undone): the record goes.
    void finish();

private:
    QString folder_;
    QString target_;
    QString key_;
    QString record_;
    std::unique_ptr<QLockFile> lock_;
};

// Every record left by an interrupted write, as the messages to show; the records are removed
// (a write that in fact finished is removed without a word). A record whose writer is still
// at work (another running instance) is left alone.
QStringList takeInterruptedWrites(const QString& programDir);

QString interruptedWriteMessage(const QString& target, const QString& backup);
QString interruptedBeforeWriteMessage(const QString& target, const QString& backup);
QString journalBusyReason();

} // namespace vexkor
