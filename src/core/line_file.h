#pragma once

#include "core/document_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vexkor {

struct FileResult {
    bool ok = true;
    QString error; // German, ready for a message box
};

// What a file held when it was read or written last, to see whether another program has
// changed it since.
struct FileStamp {
    bool known = false;
    qint64 size = 0;
    QByteArray digest;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const QByteArray& bytes);

struct LinesResult {
    bool ok = true;
    QString error;
    QStringList lines;
    qsizetype nulAt = -1; // byte offset of the NUL that ended the text, -1 when none
    bool bom = false;     // the file began with the UTF-8 byte-order mark, kept apart
    FileStamp stamp;      // of the bytes read
};

// EF BB BF: put before the first line by some editors. It is no part of the first line's
// text and is written back where it was.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
bool startsWithByteOrderMark(const QByteArray& bytes);

// Files larger than this are refused before they are read into memory; a game's file is
// well below one MB.
inline constexpr qint64 kMaxLineFileBytes = 64LL * 1024 * 1024;
// A file of this many lines or more is no text this program writes; even empty lines cost
// memory.
inline constexpr qsizetype kMaxLineCount = 1000000;

// How much of a file is read.
struct ReadLimit {
    qint64 bytes = kMaxLineFileBytes;
    // false: a longer file is refused; true: only its first `bytes` bytes are read.
    bool cut = false;
};

// Cuts at the first NUL, splits at CR LF, CR or LF (a final break adds no empty line)
// and decodes every line from Windows-1252.
QStringList splitIntoLines(const QByteArray& bytes);
// The number of lines splitIntoLines makes, without making them.
qsizetype countLines(const QByteArray& bytes);
// Every line encoded and followed by CR LF, the last one too.
QByteArray joinLines(const QStringList& lines);
// The same with the byte-order mark in front when asked for, and also when the first line's
// own text begins with those three bytes: a reader would otherwise take them for the mark.
QByteArray joinLines(const QStringList& lines, bool bom);

// Only regular files are read (the file is opened without waiting and checked as opened, so
// a pipe or a device is never read from), never more than the limit, and never more than
// kMaxLineCount lines. A leading byte-order mark is taken off and reported.
LinesResult readLines(const QString& path, ReadLimit limit = {});
// The lines of bytes read whole, as readLines makes them.
LinesResult linesOf(const QByteArray& bytes);

// readLines for a document: the bytes are kept as read and cut into lines, not decoded.
struct DocumentRead {
    bool ok = true;
    QString error;
    DocumentLines lines;
    qsizetype nulAt = -1;
    bool bom = false;
    FileStamp stamp;
};
DocumentRead readDocumentLines(const QString& path, ReadLimit limit = {});
DocumentRead documentLinesOf(QByteArray bytes);

// A file that is replaced keeps its owner, group, mode and hard links. Where a new file in
// its place cannot have them (the process may not give that owner, or the file has a second
// name), the file itself is written over, after its old bytes are in a backup and a record
// of the write is in the program folder (see write_journal.h).
enum class WriteWay {
    Safe,    // a new file takes the old one's place only once it is whole
    InPlace, // the same, but where no temporary file can be made beside the file, the file
             // itself is written over; only for a file whose backup was just written
};
struct WriteOptions {
    WriteWay way = WriteWay::Safe;
    bool bom = false; // put the byte-order mark before the first line
    QString backup;   // a backup that holds the old bytes, named if all goes wrong
    // Where a write in place keeps its record and, without `backup`, a copy of the old bytes.
    // Without it, a file that only a write in place would keep is refused.
    QString programDir;
    // For a file that does not exist yet: its permission bits (a backup takes its original's).
    std::optional<quint32> newFileMode;
};
// The options of a write by the program in `programDir`.
WriteOptions writtenFrom(const QString& programDir, WriteWay way = WriteWay::Safe);
// No writer makes a file that the readers refuse: more than kMaxLineFileBytes bytes or
// kMaxLineCount lines is refused before anything is written.
FileResult writeLines(const QString& path, const QStringList& lines, WriteWay way = WriteWay::Safe);
FileResult writeLines(const QString& path, const QStringList& lines, const WriteOptions& options);

// No write bit set at all: the writer refuses such a file, whoever runs the program.
bool isReadOnlyFile(const QString& path);
QString readOnlyReason();

QString cannotOpenMessage(const QString& path, const QString& reason = {});
QString cannotWriteMessage(const QString& path, const QString& reason = {});

// Test seam: while one lives, every write whose path the predicate accepts fails with
// the given reason, as a full disk would.
class ScopedWriteFault {
public:
    ScopedWriteFault(std::function<bool(const QString&)> matches, QString reason);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    std::function<bool(const QString&)> previousMatches_;
    QString previousReason_;
};
// The reason of the ScopedWriteFault that takes this path, for writers that write it by a
// detour (a new file is written under a fresh name first).
std::optional<QString> writeFaultReason(const QString& path);

} // namespace vexkor

namespace vexkor {

// Raw bytes, for copies that must match the file on disk exactly (backups).
struct BytesResult {
    bool ok = true;
    QString error;
    QByteArray bytes;
};
BytesResult readBytes(const QString& path, ReadLimit limit = {});
// Whether the file holds exactly the bytes the stamp was taken of, as readBytes would read
// them; false for anything readBytes would refuse. Checking an unchanged file costs a hash
// of its bytes and no copy of them.
bool holdsStamp(const QString& path, const FileStamp& stamp, ReadLimit limit = {});
FileResult writeBytes(const QString& path, const QByteArray& bytes, WriteWay way = WriteWay::Safe);
FileResult writeBytes(const QString& path, const QByteArray& bytes, const WriteOptions& options);

// The reasons a file operation failed, in German.
QString noSpaceReason();
QString accessDeniedReason();
QString fileTooLargeReason();
QString isFolderReason();
QString notRegularFileReason();
QString tooManyLinesReason();
// A write refused because the readers would refuse the file.
QString wouldBeTooLargeReason();
QString wouldHaveTooManyLinesReason();
// The in-place write failed and the old bytes could not all be put back.
QString damagedOriginalMessage(const QString& path, const QString& reason, const QString& backup);

} // namespace vexkor
