#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vexkor {

struct FileResult {
    bool ok = true;
    QString error; // German, ready for a message box
};

struct LinesResult {
    bool ok = true;
    QString error;
    QStringList lines;
    qsizetype nulAt = -1; // byte offset of the NUL that ended the text, -1 when none
};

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

// Only regular files are read (a pipe or a device is refused before it is opened), never
// more than the limit, and never more than kMaxLineCount lines.
LinesResult readLines(const QString& path, ReadLimit limit = {});

enum class WriteWay {
    Safe,    // through a temporary file: the old file stays unless the whole write succeeds
    InPlace, // the same, but where no temporary file can be made beside the file, the file
             // itself is written over; only for a file whose backup was just written
};
FileResult writeLines(const QString& path, const QStringList& lines, WriteWay way = WriteWay::Safe);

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

} // namespace vexkor

namespace vexkor {

// Raw bytes, for copies that must match the file on disk exactly (backups).
struct BytesResult {
    bool ok = true;
    QString error;
    QByteArray bytes;
};
BytesResult readBytes(const QString& path, ReadLimit limit = {});
FileResult writeBytes(const QString& path, const QByteArray& bytes, WriteWay way = WriteWay::Safe);

// The reasons a file operation failed, in German.
QString noSpaceReason();
QString accessDeniedReason();
QString fileTooLargeReason();
QString isFolderReason();
QString notRegularFileReason();
QString tooManyLinesReason();

} // namespace vexkor
