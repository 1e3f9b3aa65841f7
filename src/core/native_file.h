#pragma once

// The one place with system calls of the platform: opening a file so that what was checked
// is what is read, writing over a file without losing it on a full disk, and keeping what a
// file is besides its bytes (owner, group, mode, links) when it is replaced. POSIX systems use
// the descriptor calls (open, fstat, fchown, posix_fallocate); elsewhere the same is done with
// QtCore, as far as it goes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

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

// Writes the bytes over the file itself, for a folder that takes no temporary file or a file
// that a replacement would change. The new length is reserved before the first old byte is
// overwritten; where that cannot be done, a failed write puts the old bytes back.
// `beforeOverwrite` gets the old bytes as read from the opened file and runs before anything
// is written; when it returns false nothing is (NotWritten, error 0).
InPlaceResult
overwriteInPlace(const QString& path, const QByteArray& bytes, qint64 maxOldBytes,
                 const std::function<bool(const QByteArray& old)>& beforeOverwrite = {});

// Test seam: while set, called after the new bytes lie over the old ones and before the file
// is cut to their length, the moment at which a kill leaves new text with an old tail.
void setInPlacePauseForTests(std::function<void()> pause);

// What a replacement of a file has to keep besides its bytes.
struct FileOwnership {
    bool known = false; // false: no such file, or a platform without these
    quint32 owner = 0;
    quint32 group = 0;
    quint32 mode = 0; // permission bits with the set-id and sticky bits
    quint64 links = 1;
};
FileOwnership ownershipOf(const QString& path);
// The permission bits (read, write, execute for owner, group and others) of a mode.
quint32 permissionBits(quint32 mode);

enum class KeepOutcome {
    Kept,
    NotPermitted, // this process (or the file system) may not give the file that owner,
                  // group or mode
    Failed,
};
// Gives the open file `handle` (a new file that is to replace the one `was` describes) that
// owner, group and mode. `error` is the errno of a failing call.
KeepOutcome keepOwnership(int handle, const FileOwnership& was, int& error);
// Gives the open new file these permission bits, whatever the umask says, before a byte of it
// is written: a backup is no more readable than the file it keeps.
bool setPermissionBits(int handle, quint32 mode, int& error);

// What the file system tells of a regular file besides its bytes. Two equal identities of a
// file mean it was not written in between, unless it was written again at the very moment
// the first was taken: see isRecentlyChanged.
struct FileIdentity {
    bool known = false; // false: no regular file, or a platform without these
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity fileIdentityOf(const QString& path);
// The file's entry changed so short a while ago that another write of the same clock tick
// could leave every field of its identity as it was: only its bytes can tell then.
bool isRecentlyChanged(const FileIdentity& identity);
// Test seam: while one lives, a change this many nanoseconds ago is no longer recent, so
// that a test need not wait for files it just made to count as settled.
class ScopedSettledAfter {
public:
    explicit ScopedSettledAfter(qint64 nanoseconds);
    ~ScopedSettledAfter();
    ScopedSettledAfter(const ScopedSettledAfter&) = delete;
    ScopedSettledAfter& operator=(const ScopedSettledAfter&) = delete;

private:
    qint64 previous_;
};

// Makes the folder's entries durable, so that a file renamed into it or made in it is still
// there after a power cut.
bool syncFolder(const QString& folder);

enum class NewNameOutcome {
    Renamed,
    Exists,      // the new name was taken: nothing changed
    Unsupported, // the file system cannot do it in one step: nothing changed
    Failed,      // see `error`
};
struct NewNameResult {
    NewNameOutcome outcome = NewNameOutcome::Renamed;
    int error = 0;
};
// Gives the file `from` the name `to` only where nothing has that name, in one step that no
// other writer can come between (renameat2 without replacing, or a hard link).
NewNameResult renameWithoutReplacing(const QString& from, const QString& to);

// A write beyond the file size limit (ulimit -f) fails with EFBIG and is reported like a full
// disk; by default the system would end the whole process, unsaved edits and all. Called once
// at the start of every program.
void ignoreFileSizeSignal();

// Hands memory the program freed back to the system, where the allocator would keep it for
// later (glibc keeps a freed document's pages): after a big document was replaced.
void returnFreedMemory();

// A buffer of many megabytes about to be filled at once (a whole file's bytes) is backed by
// large pages where the system offers them: 30 page faults instead of 16,000 for 60 MB.
void preferLargePages(char* data, qsizetype size);

} // namespace vexkor
