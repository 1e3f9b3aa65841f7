#pragma once

// The one place with system calls of the platform: opening a file so that what was checked
// is what is read, and writing over a file without losing it on a full disk. POSIX systems
// use the descriptor calls (open, fstat, posix_fallocate); elsewhere the same is done with
// QtCore, as far as it goes.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vexkor {

enum class OpenRefusal {
    None,
    Failed,     // the system refused; see `error`
    Folder,     // a folder
    NotRegular, // a pipe, a device, a socket
    NoReadBits, // nobody may read it (mode bits, so an administrator is refused too)
};

struct NativeOpen {
    OpenRefusal refusal = OpenRefusal::None;
    int error = 0; // errno of the failing call
    bool ok() const { return refusal == OpenRefusal::None; }
};

// Opens the file for reading without ever waiting (a pipe swapped in after any check would
// block open() for ever), checks the opened file itself and only then hands it to `file`.
NativeOpen openRegularForReading(QFile& file, const QString& path);

enum class InPlaceOutcome {
    Written,
    NotWritten, // the file holds exactly its old bytes
    Damaged,    // the write failed and the old bytes could not all be put back
};
struct InPlaceResult {
    InPlaceOutcome outcome = InPlaceOutcome::Written;
    int error = 0; // errno of the first failing call
    bool refusedNotRegular = false;
};

// Writes the bytes over the file itself, for a folder that takes no temporary file. The new
// length is reserved before the first old byte is overwritten; where that cannot be done, a
// failed write puts the old bytes back.
InPlaceResult overwriteInPlace(const QString& path, const QByteArray& bytes, qint64 maxOldBytes);

// A write beyond the file size limit (ulimit -f) fails with EFBIG and is reported like a full
// disk; by default the system would end the whole process, unsaved edits and all. Called once
// at the start of every program.
void ignoreFileSizeSignal();

} // namespace vexkor
