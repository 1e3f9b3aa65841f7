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
};

// Files larger than this are refused before they are read into memory.
inline constexpr qint64 kMaxLineFileBytes = 256LL * 1024 * 1024;

// Cuts at the first NUL, splits at CR LF, CR or LF (a final break adds no empty line)
// and decodes every line from Windows-1252.
QStringList splitIntoLines(const QByteArray& bytes);
// Every line encoded and followed by CR LF, the last one too.
QByteArray joinLines(const QStringList& lines);

LinesResult readLines(const QString& path);
// Writes through QSaveFile: the old file stays as it was unless the whole write succeeds.
FileResult writeLines(const QString& path, const QStringList& lines);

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
BytesResult readBytes(const QString& path);
FileResult writeBytes(const QString& path, const QByteArray& bytes);

} // namespace vexkor
