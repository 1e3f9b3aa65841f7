/*
 * Works on files through one descriptor on Unix: a path is opened without waiting, the opened file
 * is checked with fstat, and reads and writes then go through that same descriptor, so a name
 * swapped in between changes nothing. Overwriting keeps the old bytes in memory until the new ones
 * are synced, and writes them back when a step fails. The other branch offers the same functions
 * through QFile, with fixed answers for ownership, identity and renaming. The pause hook and the
 * settling time are process-wide statics without a lock.
 */
#include "core/native_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexkor {

namespace {

// A static inside a function is made at the first call, so it does not depend on the order in
// which globals are set up. An empty function means no pause.
std::function<void()>& inPlacePause() {
    static std::function<void()> pause;
    return pause;
}

// File times come from a clock that moves in ticks of up to 10 ms; two seconds also cover a
// file system that keeps whole seconds only.
qint64& settledAfterNs() {
    // The two seconds in nanoseconds, the unit isRecentlyChanged reckons in.
    static qint64 nanoseconds = 2000000000;
    return nanoseconds;
}

} // namespace

// The old value is saved before the body sets the new one, so nested scopes unwind in order: 2 s,
// then 0, then 5 ns, back to 0, back to 2 s.
ScopedSettledAfter::ScopedSettledAfter(qint64 nanoseconds) : previous_(settledAfterNs()) {
    settledAfterNs() = nanoseconds;
}

ScopedSettledAfter::~ScopedSettledAfter() {
    settledAfterNs() = previous_;
}

// An empty function takes the hook away again.
void setInPlacePauseForTests(std::function<void()> pause) {
    inPlacePause() = std::move(pause);
}

#ifdef Q_OS_UNIX

namespace {

// The read bits of owner, group and others, 0444: a file of mode 0200 has none of them, one of
// mode 0040 passes.
constexpr mode_t kAnyRead = S_IRUSR | S_IRGRP | S_IROTH;

// O_NONBLOCK lets the open of a pipe without a writer return at once, and O_CLOEXEC keeps the
// descriptor out of programs started later. On failure the result is negative and errno is still
// that of open().
int openNonBlocking(const QString& path, int flags) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Back to blocking reads and writes for a regular file (where O_NONBLOCK means nothing, but
// Qt should not see it).
void makeBlocking(int fd) {
    // F_SETFL replaces the whole set of flags, so the present ones are read first and only one bit
    // is taken out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// One pread may deliver less than asked, so the loop goes on at the new offset: of 10 bytes, 6 may
// come first and then 4 from offset 6. The descriptor's own position does not move. A size of 0
// succeeds without a read.
bool readAllAt(int fd, char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before `size` bytes, so it got shorter after its size was
        // taken.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// `done` says how far the file was written, also when the write stops half way.
bool writeAllAt(int fd, const char* data, qint64 size, qint64& done) {
    done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A pwrite that returns 0 sets no errno; EIO gives the caller a cause, and leaving
            // here keeps the loop from spinning.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The seconds are widened to 64 bits before the multiplication, which would overflow 32 bits from
// 3 seconds on.
qint64 nanoseconds(const struct timespec& time) {
    return qint64{time.tv_sec} * 1000000000 + time.tv_nsec;
}

bool truncateTo(int fd, qint64 size) {
    int rc;
    do {
        rc = ::ftruncate(fd, static_cast<off_t>(size));
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

// On success `file` owns the descriptor and closes it; on a refusal it is closed here. errno is
// copied right after the failing call, before close() can change it.
NativeOpen openRegularForReading(QFile& file, const QString& path) {
    NativeOpen result;
    const int fd = openNonBlocking(path, O_RDONLY);
    if (fd < 0) {
        result.refusal = OpenRefusal::Failed;
        result.error = errno;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.refusal = OpenRefusal::Failed;
        result.error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        result.refusal = OpenRefusal::Folder;
    } else if (!S_ISREG(st.st_mode)) {
        result.refusal = OpenRefusal::NotRegular;
    } else if (!(st.st_mode & kAnyRead)) {
        result.refusal = OpenRefusal::NoReadBits;
    }
    if (!result.ok()) {
        ::close(fd);
        return result;
    }
    makeBlocking(fd);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        result.refusal = OpenRefusal::Failed;
        result.error = EIO;
        ::close(fd);
    }
    return result;
}

// The steps run from harmless to harmful: check, read the old bytes, ask the callback, reserve,
// write, cut, sync. Up to the reservation a failure needs no undoing.
InPlaceResult overwriteInPlace(const QString& path, const QByteArray& bytes, qint64 maxOldBytes,
                               const std::function<bool(const QByteArray& old)>& beforeOverwrite) {
    InPlaceResult result;
    const auto fail = [&](InPlaceOutcome outcome, int error) {
        result.outcome = outcome;
        result.error = error;
        return result;
    };
    // Neither O_CREAT nor O_TRUNC: a missing file is an error, and the old bytes are still there
    // to be read.
    const int fd = openNonBlocking(path, O_RDWR);
    if (fd < 0)
        return fail(InPlaceOutcome::NotWritten, errno);
    // Closes the descriptor on every return below; the error number has been copied into the
    // result by then.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(InPlaceOutcome::NotWritten, errno);
    if (!S_ISREG(st.st_mode)) {
        result.refusedNotRegular = true;
        return fail(InPlaceOutcome::NotWritten, 0);
    }
    makeBlocking(fd);
    // The old bytes are held in memory as a whole, hence the limit. A file of exactly maxOldBytes
    // is still taken, one byte more gives EFBIG.
    const qint64 oldSize = st.st_size;
    if (oldSize > maxOldBytes)
        return fail(InPlaceOutcome::NotWritten, EFBIG);
    // The old bytes, read from the very file that is written, to put back after a failure.
    QByteArray old(static_cast<qsizetype>(oldSize), Qt::Uninitialized);
    if (!readAllAt(fd, old.data(), oldSize))
        return fail(InPlaceOutcome::NotWritten, errno ? errno : EIO);
    if (beforeOverwrite && !beforeOverwrite(old))
        return fail(InPlaceOutcome::NotWritten, 0);
    const qint64 newSize = bytes.size();
    if (newSize > oldSize) {
        // Going from 100 to 300 bytes, this claims room for all 300 and makes the file that long,
        // so a full disk shows before an old byte is lost. posix_fallocate returns its error
        // number instead of setting errno.
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(newSize));
        // Where the file system cannot reserve, the write goes on and is undone on failure.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            // A reservation that failed half way may have made the file longer.
            struct stat now {};
            if (::fstat(fd, &now) == 0 && now.st_size != oldSize && !truncateTo(fd, oldSize))
                return fail(InPlaceOutcome::Damaged, reserved);
            return fail(InPlaceOutcome::NotWritten, reserved);
        }
    }
    // Clears what earlier calls left behind, so that the error taken below belongs to the write,
    // cut or sync.
    errno = 0;
    qint64 written = 0;
    bool ok = writeAllAt(fd, bytes.constData(), newSize, written);
    if (ok && inPlacePause())
        inPlacePause()();
    // Tells the undo whether the old tail is gone from the file.
    bool truncated = false;
    if (ok && newSize < oldSize)
        ok = truncated = truncateTo(fd, newSize);
    // The result still says Written, its default, and is returned only when the sync succeeded
    // too.
    if (ok && ::fsync(fd) == 0)
        return result;
    // Taken before the undo, whose own calls may overwrite errno.
    const int error = errno ? errno : EIO;
    // Only what was overwritten goes back (all of it once the file was cut short); what
    // lies behind it was never touched.
    const qint64 back = truncated ? oldSize : std::min(written, oldSize);
    qint64 restoredBytes = 0;
    const bool restored = writeAllAt(fd, old.constData(), back, restoredBytes) &&
                          truncateTo(fd, oldSize) && ::fsync(fd) == 0;
    return fail(restored ? InPlaceOutcome::NotWritten : InPlaceOutcome::Damaged, error);
}

// stat follows a symbolic link, so the answer describes the file it points to. When stat fails,
// `known` stays false and keepOwnership then changes nothing.
FileOwnership ownershipOf(const QString& path) {
    FileOwnership result;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return result;
    result.known = true;
    result.owner = st.st_uid;
    result.group = st.st_gid;
    result.mode = st.st_mode & 07777;
    result.links = st.st_nlink;
    return result;
}

KeepOutcome keepOwnership(int handle, const FileOwnership& was, int& error) {
    if (!was.known)
        return KeepOutcome::Kept;
    struct stat now {};
    if (::fstat(handle, &now) != 0) {
        error = errno;
        return KeepOutcome::Failed;
    }
    // `now` is read before any change, so this also tells below that fchown ran and the mode has
    // to be set again, even where it matched: a 04755 may have become 0755.
    const bool otherOwner = now.st_uid != was.owner || now.st_gid != was.group;
    // A file system without owners or modes (FAT, some network shares) refuses in its own
    // words; writing in place keeps the file as it is there too.
    if (otherOwner && ::fchown(handle, was.owner, was.group) != 0) {
        error = errno;
        return KeepOutcome::NotPermitted;
    }
    // After the owner: a change of owner takes away the set-id bits.
    if ((otherOwner || (now.st_mode & 07777) != was.mode) && ::fchmod(handle, was.mode) != 0) {
        error = errno;
        return KeepOutcome::NotPermitted;
    }
    return KeepOutcome::Kept;
}

bool setPermissionBits(int handle, quint32 mode, int& error) {
    if (::fchmod(handle, permissionBits(mode)) == 0)
        return true;
    error = errno;
    return false;
}

// Device and inode tell a replaced file from the old one. The change time also moves when a
// program writes and then sets the modification time back.
FileIdentity fileIdentityOf(const QString& path) {
    FileIdentity result;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return result;
    result.known = true;
    result.device = st.st_dev;
    result.inode = st.st_ino;
    result.size = st.st_size;
#ifdef Q_OS_DARWIN
    result.modifiedNs = nanoseconds(st.st_mtimespec);
    result.changedNs = nanoseconds(st.st_ctimespec);
#else
    result.modifiedNs = nanoseconds(st.st_mtim);
    result.changedNs = nanoseconds(st.st_ctim);
#endif
    return result;
}

// With the default, a change 1.5 s ago is recent and one 3 s ago is not. A time in the future
// gives a negative difference and counts as recent. An identity that is not `known` has times of 0
// and looks settled, so check `known` first.
bool isRecentlyChanged(const FileIdentity& identity) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = nanoseconds(now);
    return nowNs - identity.changedNs < settledAfterNs() ||
           nowNs - identity.modifiedNs < settledAfterNs();
}

bool syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail for anything but a folder.
    const int fd = openNonBlocking(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

NewNameResult renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return {};
    if (errno == EEXIST)
        return {NewNameOutcome::Exists, errno};
    // Some file systems know no renameat2; a hard link does the same there.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return {NewNameOutcome::Failed, errno};
#endif
    // link() refuses a name that is taken, which makes check and naming one step. The old name
    // goes afterwards, so for a moment the file has both.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return {};
    }
    if (errno == EEXIST)
        return {NewNameOutcome::Exists, errno};
    // EPERM is how link() reports a file system without hard links.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)
        return {NewNameOutcome::Unsupported, errno};
    return {NewNameOutcome::Failed, errno};
}

// An ignored signal stays ignored in programs this process starts.
void ignoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

#else

NativeOpen openRegularForReading(QFile& file, const QString& path) {
    NativeOpen result;
    const QFileInfo info(path);
    if (info.isDir()) {
        result.refusal = OpenRefusal::Folder;
        return result;
    }
    if (info.exists() && !info.isFile()) {
        result.refusal = OpenRefusal::NotRegular;
        return result;
    }
    file.setFileName(path);
    // Cleared so that a failed open does not report an older error.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        result.refusal = OpenRefusal::Failed;
        result.error = errno;
        return result;
    }
    if (file.isSequential()) {
        file.close();
        result.refusal = OpenRefusal::NotRegular;
    }
    return result;
}

InPlaceResult overwriteInPlace(const QString& path, const QByteArray& bytes, qint64 maxOldBytes,
                               const std::function<bool(const QByteArray& old)>& beforeOverwrite) {
    InPlaceResult result;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite) || file.isSequential()) {
        result.outcome = InPlaceOutcome::NotWritten;
        result.error = errno;
        // Still open here means that the open worked and the file is sequential, such as a pipe; a
        // failed open leaves this false.
        result.refusedNotRegular = file.isOpen();
        return result;
    }
    const qint64 oldSize = file.size();
    if (oldSize > maxOldBytes) {
        result.outcome = InPlaceOutcome::NotWritten;
        result.error = EFBIG;
        return result;
    }
    const QByteArray old = file.readAll();
    if (old.size() != oldSize) {
        result.outcome = InPlaceOutcome::NotWritten;
        result.error = EIO;
        return result;
    }
    if (beforeOverwrite && !beforeOverwrite(old)) {
        result.outcome = InPlaceOutcome::NotWritten;
        return result;
    }
    // Setting the end of the file allocates it, so a full disk says so here.
    if (bytes.size() > oldSize && !file.resize(bytes.size())) {
        // Back to the old length; no byte has been overwritten yet. Whatever the cause, ENOSPC is
        // reported.
        file.resize(oldSize);
        result.outcome = InPlaceOutcome::NotWritten;
        result.error = ENOSPC;
        return result;
    }
    // QFile buffers writes; the flush hands them to the system before the pause and the cut.
    const bool written = file.seek(0) && file.write(bytes) == bytes.size() && file.flush();
    if (written && inPlacePause())
        inPlacePause()();
    if (written && file.resize(bytes.size()))
        return result;
    result.error = EIO;
    // All old bytes are written back, however far the new ones came, and then the old length is
    // set.
    const bool restored =
        file.seek(0) && file.write(old) == old.size() && file.flush() && file.resize(oldSize);
    result.outcome = restored ? InPlaceOutcome::NotWritten : InPlaceOutcome::Damaged;
    return result;
}

FileOwnership ownershipOf(const QString&) {
    return {};
}

KeepOutcome keepOwnership(int, const FileOwnership&, int&) {
    return KeepOutcome::Kept;
}

bool setPermissionBits(int, quint32, int&) {
    return true;
}

// Without inode numbers a replaced file may look the same: its bytes always tell.
FileIdentity fileIdentityOf(const QString&) {
    return {};
}

bool isRecentlyChanged(const FileIdentity&) {
    // Sends callers to the bytes, as fileIdentityOf has nothing to compare here.
    return true;
}

bool syncFolder(const QString&) {
    return true;
}

NewNameResult renameWithoutReplacing(const QString&, const QString&) {
    return {NewNameOutcome::Unsupported, 0};
}

void ignoreFileSizeSignal() {}

#endif

quint32 permissionBits(quint32 mode) {
    // Drops the set-id and sticky bits: 04755 becomes 0755.
    return mode & 0777;
}

void preferLargePages(char* data, qsizetype size) {
#ifdef MADV_HUGEPAGE
    // The hint covers whole 2 MiB pages inside the buffer, as madvise needs an aligned start. For
    // 7 MiB starting 1 MiB past a boundary, `skip` is 1 MiB and `whole` 6 MiB. A buffer without a
    // whole page gets no hint.
    constexpr qsizetype kLarge = 2 * 1024 * 1024;
    const auto address = static_cast<qsizetype>(reinterpret_cast<quintptr>(data) % kLarge);
    const qsizetype skip = address == 0 ? 0 : kLarge - address;
    const qsizetype whole = (size - skip) / kLarge * kLarge;
    if (skip < size && whole > 0)
        ::madvise(data + skip, static_cast<std::size_t>(whole), MADV_HUGEPAGE); // a hint only
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace vexkor
