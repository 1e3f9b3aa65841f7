#include "core/write_journal.h"

#include "core/native_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vexkor {
namespace {

constexpr char kRecordHeader[] = "Vexkor-Schreibprotokoll 1";
constexpr char kRecordSuffix[] = ".txt";
constexpr int kLockWaitMs = 2000;
constexpr qint64 kMaxRecordBytes = 64 * 1024;

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QString absoluteTarget(const QString& target) {
    const QFileInfo info(target);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The same name for every writer of one file, whichever path it was reached by.
QString keyOf(const QString& absolute) {
    return QString::fromLatin1(
        QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

std::unique_ptr<QLockFile> lockFor(const QString& folder, const QString& key) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(key + QStringLiteral(".lock")));
    // Only a writer that is gone leaves a stale lock; a long write is no reason to take it.
    lock->setStaleLockTime(0);
    return lock;
}

struct Record {
    QString target;
    QString backup;
    bool ownBackup = false;
    qint64 newSize = -1;
    QByteArray newDigest;
    qint64 oldSize = -1;
    QByteArray oldDigest;
};

QByteArray encodeRecord(const Record& r) {
    QByteArray text = kRecordHeader;
    text += '\n' + r.target.toUtf8() + '\n' + r.backup.toUtf8() + '\n' + (r.ownBackup ? "1" : "0") +
            '\n' + QByteArray::number(r.newSize) + ' ' + r.newDigest + '\n' +
            QByteArray::number(r.oldSize) + ' ' + r.oldDigest + '\n';
    return text;
}

bool parseSized(const QString& line, qint64& size, QByteArray& digest) {
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return false;
    bool ok = false;
    size = parts[0].toLongLong(&ok);
    digest = parts[1].toLatin1();
    return ok && size >= 0 && digest.size() == 40;
}

std::optional<Record> decodeRecord(const QByteArray& bytes) {
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.size() < 6 || lines[0] != QLatin1String(kRecordHeader) || lines[1].isEmpty() ||
        lines[2].isEmpty())
        return std::nullopt;
    Record r;
    r.target = lines[1];
    r.backup = lines[2];
    r.ownBackup = lines[3] == QLatin1String("1");
    if (!parseSized(lines[4], r.newSize, r.newDigest) ||
        !parseSized(lines[5], r.oldSize, r.oldDigest))
        return std::nullopt;
    return r;
}

bool holds(const BytesResult& file, qint64 size, const QByteArray& digest) {
    return file.ok && file.bytes.size() == size && digestOf(file.bytes) == digest;
}

// The key a record belongs to: its name up to the number that tells several apart.
QString keyOfRecord(const QString& fileName) {
    const QString base = fileName.chopped(int(qstrlen(kRecordSuffix)));
    const qsizetype dash = base.indexOf(QLatin1Char('-'));
    return dash < 0 ? base : base.left(dash);
}

} // namespace

QString journalFolderPath(const QString& programDir) {
    return QDir(programDir).filePath(QLatin1String(kJournalFolder));
}

WriteJournal::WriteJournal(const QString& programDir, const QString& target)
    : folder_(journalFolderPath(programDir)), target_(absoluteTarget(target)),
      key_(keyOf(target_)) {}

WriteJournal::~WriteJournal() {
    finish();
}

FileResult WriteJournal::open() {
    if (!QDir().mkpath(folder_))
        return {false, cannotWriteMessage(
                           target_, QStringLiteral("Der Ordner '%1' für das Schreibprotokoll kann "
                                                   "nicht angelegt werden.")
                                        .arg(QDir::toNativeSeparators(folder_)))};
    lock_ = lockFor(folder_, key_);
    if (!lock_->tryLock(kLockWaitMs)) {
        lock_.reset();
        return {false, cannotWriteMessage(target_, journalBusyReason())};
    }
    return {};
}

QString WriteJournal::freeBackupPath() const {
    const QFileInfo info(target_);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QDir dir(folder_);
    QString name = info.completeBaseName() + QLatin1Char('_') + stamp + suffix;
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = info.completeBaseName() + QLatin1Char('_') + stamp + QLatin1Char('_') +
               QString::number(n) + suffix;
    return dir.filePath(name);
}

FileResult WriteJournal::begin(const QString& backup, bool ownBackup, const QByteArray& oldBytes,
                               const QByteArray& newBytes) {
    // An earlier record of this file that no start has told yet stays beside this one.
    const QDir dir(folder_);
    QString name = key_ + QLatin1String(kRecordSuffix);
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = key_ + QLatin1Char('-') + QString::number(n) + QLatin1String(kRecordSuffix);
    Record r;
    r.target = target_;
    r.backup = QFileInfo(backup).absoluteFilePath();
    r.ownBackup = ownBackup;
    r.newSize = newBytes.size();
    r.newDigest = digestOf(newBytes);
    r.oldSize = oldBytes.size();
    r.oldDigest = digestOf(oldBytes);
    const QString path = dir.filePath(name);
    FileResult written = writeBytes(path, encodeRecord(r));
    if (written.ok)
        record_ = path;
    return written;
}

void WriteJournal::finish() {
    if (!record_.isEmpty()) {
        QFile::remove(record_);
        syncFolder(folder_);
        record_.clear();
    }
    lock_.reset();
}

QStringList takeInterruptedWrites(const QString& programDir) {
    QStringList messages;
    const QString folder = journalFolderPath(programDir);
    if (!QFileInfo(folder).isDir())
        return messages;
    const QDir dir(folder);
    const QStringList records = dir.entryList({QStringLiteral("*") + QLatin1String(kRecordSuffix)},
                                              QDir::Files, QDir::Name);
    for (const QString& name : records) {
        const std::unique_ptr<QLockFile> lock = lockFor(folder, keyOfRecord(name));
        if (!lock->tryLock(0))
            continue;
        const QString path = dir.filePath(name);
        const BytesResult read = readBytes(path, {kMaxRecordBytes, false});
        const std::optional<Record> r = read.ok ? decodeRecord(read.bytes) : std::nullopt;
        if (r) {
            const BytesResult now = readBytes(r->target);
            if (holds(now, r->newSize, r->newDigest)) {
                // Killed after the write was complete: nothing to tell. Only a backup of the
                // journal's own goes with it, whatever a record says.
                if (r->ownBackup &&
                    QFileInfo(r->backup).canonicalPath() == QFileInfo(folder).canonicalFilePath())
                    QFile::remove(r->backup);
            } else if (holds(now, r->oldSize, r->oldDigest)) {
                messages << interruptedBeforeWriteMessage(r->target, r->backup);
            } else {
                messages << interruptedWriteMessage(r->target, r->backup);
            }
        }
        QFile::remove(path);
    }
    syncFolder(folder);
    return messages;
}

QString interruptedWriteMessage(const QString& target, const QString& backup) {
    return QStringLiteral("Die letzte Speicherung in '%1' wurde unterbrochen; die Datei kann "
                          "jetzt unvollständig sein.\n\rIhr Inhalt vor dem Speichern liegt in der "
                          "Sicherungskopie '%2'.")
        .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(backup));
}

QString interruptedBeforeWriteMessage(const QString& target, const QString& backup) {
    return QStringLiteral("Die letzte Speicherung in '%1' wurde unterbrochen, bevor etwas in die "
                          "Datei geschrieben war; sie hat ihren alten Inhalt behalten.\n\rDieser "
                          "liegt auch in der Sicherungskopie '%2'.")
        .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(backup));
}

QString journalBusyReason() {
    return QStringLiteral("Die Datei wird gerade von einem anderen laufenden Vexkor geschrieben.");
}

} // namespace vexkor
