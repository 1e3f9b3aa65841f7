#include "core/line_file.h"

#include "core/native_file.h"
#include "core/text_codec.h"
#include "core/write_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <limits>

namespace vexkor {
namespace {

struct WriteFault {
    std::function<bool(const QString&)> matches;
    QString reason;
};

WriteFault& writeFault() {
    static WriteFault fault;
    return fault;
}

} // namespace

namespace {

// The lines of bytes already cut at their NUL; false when there are more than `most`.
bool cutIntoLines(QByteArrayView bytes, qsizetype most, QStringList& lines) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        if (lines.size() == most)
            return false;
        lines.append(decodeCp1252(QByteArrayView(data + start, i - start)));
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size) {
        if (lines.size() == most)
            return false;
        lines.append(decodeCp1252(QByteArrayView(data + start, size - start)));
    }
    return true;
}

QByteArrayView beforeNul(const QByteArray& raw, qsizetype nul) {
    return nul >= 0 ? QByteArrayView(raw).first(nul) : QByteArrayView(raw);
}

} // namespace

QStringList splitIntoLines(const QByteArray& raw) {
    QStringList lines;
    cutIntoLines(beforeNul(raw, raw.indexOf('\0')), std::numeric_limits<qsizetype>::max(), lines);
    return lines;
}

qsizetype countLines(const QByteArray& raw) {
    const qsizetype nul = raw.indexOf('\0');
    const qsizetype size = nul >= 0 ? nul : raw.size();
    if (size == 0)
        return 0;
    const auto* data = reinterpret_cast<const unsigned char*>(raw.constData());
    // Every LF and every CR ends a line, a CR LF only once. A 60 MB file is counted on each
    // write, so sixteen bytes at a time where the machine has it, whatever the optimiser does.
    qsizetype breaks = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 17 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(v, lf),
                         _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr)));
        breaks += __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(ends)));
    }
#endif
    for (; i + 1 < size; ++i)
        breaks += (data[i] == '\n') | ((data[i] == '\r') & (data[i + 1] != '\n'));
    // The last byte is a break or the end of a last line without one: a line either way.
    return breaks + 1;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray out;
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 2;
    out.reserve(total);
    for (const QString& line : lines) {
        appendCp1252(out, line);
        out.append("\r\n", 2);
    }
    return out;
}

QByteArray joinLines(const QStringList& lines, bool bom) {
    QByteArray bytes = joinLines(lines);
    if (bom || startsWithByteOrderMark(bytes))
        bytes.prepend(kByteOrderMark);
    return bytes;
}

QString cannotOpenMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("Die Datei '%1' kann nicht geöffnet werden.")
                       .arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\r") + reason;
    return text;
}

QString cannotWriteMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden.")
                       .arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\r") + reason;
    return text + QStringLiteral("\n\rEs wurde nicht gespeichert.");
}

bool isReadOnlyFile(const QString& path) {
    // Mode bits, not access(): an administrator is refused the same way as a user.
    const QFileInfo info(path);
    return info.exists() &&
           !(info.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

QString readOnlyReason() {
    return QStringLiteral("Die Datei ist schreibgeschützt.");
}

QString noSpaceReason() {
    return QStringLiteral("Kein Speicherplatz mehr.");
}

QString accessDeniedReason() {
    return QStringLiteral("Zugriff verweigert.");
}

QString fileTooLargeReason() {
    return QStringLiteral("Datei zu groß.");
}

QString isFolderReason() {
    return QStringLiteral("Ist ein Ordner.");
}

QString notRegularFileReason() {
    return QStringLiteral("Keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät).");
}

QString tooManyLinesReason() {
    return QStringLiteral("Die Datei hat mehr als %1 Zeilen.").arg(kMaxLineCount);
}

namespace {

// The platform words for a failure, in German where the cause is known. Qt does not always
// keep the cause (a failed flush says "Unknown error"), so the C library's errno, taken
// right after the failing call, is asked first.
QString reasonOf(const QFileDevice& file, int error = 0) {
    const QString platform = file.errorString();
    const std::pair<int, QString> known[] = {
        {ENOSPC, noSpaceReason()},
#ifdef EDQUOT
        {EDQUOT, noSpaceReason()},
#endif
        {EFBIG, fileTooLargeReason()},
        {EACCES, accessDeniedReason()},
        {EPERM, accessDeniedReason()},
        {EROFS, QStringLiteral("Der Datenträger ist schreibgeschützt.")},
        {EISDIR, isFolderReason()},
        {ENOENT, QStringLiteral("Datei oder Ordner nicht gefunden.")},
        {ENOTDIR, QStringLiteral("Ein Teil des Pfads ist kein Ordner.")},
        {ENAMETOOLONG, QStringLiteral("Der Dateiname ist zu lang.")},
        {EBUSY, QStringLiteral("Die Datei ist in Benutzung.")},
        {EIO, QStringLiteral("Ein-/Ausgabefehler des Datenträgers.")},
    };
    for (const auto& [code, german] : known) {
        if (error == code)
            return german;
    }
    for (const auto& [code, german] : known) {
        if (platform.contains(qt_error_string(code), Qt::CaseInsensitive))
            return german;
    }
    if (file.error() == QFileDevice::PermissionsError)
        return accessDeniedReason();
    if (platform.isEmpty() || platform == QLatin1String("Unknown error"))
        return QStringLiteral("Unbekannter Fehler.");
    return QStringLiteral("Fehler des Betriebssystems: ") + platform;
}

bool hasWriteBit(const QFileInfo& info) {
    return info.permissions() &
           (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

// The German reason for an errno alone, where no Qt file has one.
QString reasonOfError(int error) {
    const QFile none;
    return reasonOf(none, error);
}

} // namespace

bool startsWithByteOrderMark(const QByteArray& bytes) {
    return bytes.startsWith(kByteOrderMark);
}

namespace {

// Every read takes a stamp, the start's included, and checking whether a file is unchanged
// takes one of the file as it is now, so it is one pass of a fast 64-bit hash beside the
// size rather than a cryptographic one: it only has to tell another program's change,
// within one run of this program, and is never stored. It is chained over pieces of a fixed
// size, so a file can be stamped piece by piece as it is read.
constexpr qsizetype kStampPiece = 256 * 1024;

class Stamper {
public:
    // Every piece but the last must be kStampPiece long.
    void add(const char* data, qsizetype size) {
        hash_ = qHashBits(data, size_t(size), hash_);
        size_ += size;
    }
    qint64 size() const { return size_; }
    FileStamp stamp() const {
        const quint64 hash = hash_;
        return {true, size_,
                QByteArray(reinterpret_cast<const char*>(&hash), qsizetype(sizeof hash))};
    }

private:
    size_t hash_ = 0x5eed7a11;
    qint64 size_ = 0;
};

} // namespace

FileStamp stampOf(const QByteArray& bytes) {
    Stamper stamper;
    for (qsizetype at = 0; at < bytes.size(); at += kStampPiece)
        stamper.add(bytes.constData() + at, std::min(kStampPiece, bytes.size() - at));
    return stamper.stamp();
}

QString wouldBeTooLargeReason() {
    return QStringLiteral("Die Datei wäre größer als %1 MB; so große Dateien liest Vexkor "
                          "nicht mehr ein.")
        .arg(kMaxLineFileBytes >> 20);
}

QString wouldHaveTooManyLinesReason() {
    return QStringLiteral("Die Datei hätte mehr als %1 Zeilen; so lange Dateien liest Vexkor "
                          "nicht mehr ein.")
        .arg(kMaxLineCount);
}

QString damagedOriginalMessage(const QString& path, const QString& reason, const QString& backup) {
    QString text = QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden")
                       .arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason.chopped(reason.endsWith(QLatin1Char('.')) ? 1 : 0) +
                QLatin1Char(')');
    text += QStringLiteral(", und ihr alter Inhalt ließ sich nicht wiederherstellen.\n\r"
                           "Die Datei ist jetzt beschädigt.");
    if (!backup.isEmpty())
        text += QStringLiteral(" Ihr alter Inhalt liegt unverändert in der Sicherungskopie '%1'.")
                    .arg(QDir::toNativeSeparators(backup));
    return text;
}

namespace {

FileResult replaceFile(const QString& path, const QByteArray& bytes, const WriteOptions& options);

QString noProgramFolderReason() {
    return QStringLiteral("Die Datei lässt sich nur an Ort und Stelle überschreiben, und dafür "
                          "ist kein Programmordner angegeben.");
}

// Writing over the file itself: for a folder that takes no temporary file, and for a file
// whose links or owner a new file in its place would not have.
FileResult writeInPlace(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    if (options.programDir.isEmpty())
        return {false, cannotWriteMessage(path, noProgramFolderReason())};
    WriteJournal journal(options.programDir, path);
    if (FileResult opened = journal.open(); !opened.ok)
        return opened;
    QString backup;
    bool ownBackup = false;
    FileResult refused;
    const auto prepare = [&](const QByteArray& old) {
        // The caller's backup serves only while it holds exactly what is overwritten.
        if (!options.backup.isEmpty() && holdsStamp(options.backup, stampOf(old))) {
            backup = options.backup;
        } else {
            ownBackup = true;
            backup = journal.freeBackupPath();
            WriteOptions copy;
            if (const FileOwnership was = ownershipOf(path); was.known)
                copy.newFileMode = permissionBits(was.mode);
            refused = replaceFile(backup, old, copy);
            if (!refused.ok)
                return false;
        }
        refused = journal.begin(backup, ownBackup, old, bytes);
        return refused.ok;
    };
    const InPlaceResult written = overwriteInPlace(path, bytes, kMaxLineFileBytes, prepare);
    journal.finish();
    // A file that lost its old bytes keeps the only copy of them.
    if (ownBackup && written.outcome != InPlaceOutcome::Damaged)
        QFile::remove(backup);
    switch (written.outcome) {
    case InPlaceOutcome::Written:
        return {};
    case InPlaceOutcome::NotWritten:
        if (!refused.ok)
            return refused;
        return {false,
                cannotWriteMessage(path, written.refusedNotRegular ? notRegularFileReason()
                                                                   : reasonOfError(written.error))};
    case InPlaceOutcome::Damaged:
        break;
    }
    return {false, damagedOriginalMessage(path, reasonOfError(written.error), backup)};
}

// The file's own place: where a link leads, the folder of the file it leads to.
QString folderOf(const QFileInfo& info) {
    const QString canonical = info.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? info.absoluteFilePath() : canonical).absolutePath();
}

// The write itself, for bytes already judged fit (a backup of any old file among them).
FileResult replaceFile(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    FileResult result;
    const QFileInfo info(path);
    if (info.isDir())
        return {false, cannotWriteMessage(path, isFolderReason())};
    // QSaveFile would put a plain file in place of a pipe or a device.
    if (info.exists() && !info.isFile())
        return {false, cannotWriteMessage(path, notRegularFileReason())};
    // A read-only file stays untouched; QSaveFile would otherwise simply replace it.
    if (isReadOnlyFile(path))
        return {false, cannotWriteMessage(path, readOnlyReason())};
    const FileOwnership was = info.isFile() ? ownershipOf(path) : FileOwnership{};
    // A new file in its place would leave the other names with the old bytes.
    if (was.known && was.links > 1)
        return writeInPlace(path, bytes, options);
    const QString folder = folderOf(info);
    const bool inPlace = options.way == WriteWay::InPlace && info.isFile();
    if (inPlace && !hasWriteBit(QFileInfo(folder)))
        return writeInPlace(path, bytes, options);
    // No direct-write fallback of QSaveFile: it truncates first, so a full disk would leave
    // the file cut off.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        if (inPlace)
            return writeInPlace(path, bytes, options);
        return {false, cannotWriteMessage(path, reasonOf(file, errno))};
    }
    int error = 0;
    if (was.known) {
        switch (keepOwnership(file.handle(), was, error)) {
        case KeepOutcome::Kept:
            break;
        case KeepOutcome::NotPermitted:
            // Another user's file, or a group this user is not in: the file itself stays.
            file.cancelWriting();
            return writeInPlace(path, bytes, options);
        case KeepOutcome::Failed:
            file.cancelWriting();
            return {false, cannotWriteMessage(path, reasonOfError(error))};
        }
    } else if (options.newFileMode &&
               !setPermissionBits(file.handle(), *options.newFileMode, error)) {
        file.cancelWriting();
        return {false, cannotWriteMessage(path, reasonOfError(error))};
    }
    errno = 0;
    // A write smaller than the buffer only fails when the buffer goes to disk; commit()
    // would then still put the short file in place of the old one, so flush first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        result = {false, cannotWriteMessage(path, reasonOf(file, errno))};
        file.cancelWriting();
        return result;
    }
    errno = 0;
    if (!file.commit())
        return {false, cannotWriteMessage(path, reasonOf(file, errno))};
    syncFolder(folder);
    return result;
}

} // namespace

BytesResult readBytes(const QString& path, ReadLimit limit) {
    BytesResult result;
    auto refuse = [&](const QString& reason) {
        result.ok = false;
        result.error = cannotOpenMessage(path, reason);
        result.bytes.clear();
        return result;
    };
    // Opened first and checked as opened: a pipe swapped in after a check of the path would
    // keep open() waiting for ever, and a device never ends.
    QFile file;
    const NativeOpen opened = openRegularForReading(file, path);
    switch (opened.refusal) {
    case OpenRefusal::None:
        break;
    case OpenRefusal::Failed:
        if (opened.error == ENOENT)
            return refuse(QStringLiteral("Datei nicht gefunden."));
        return refuse(reasonOfError(opened.error));
    case OpenRefusal::Folder:
        return refuse(isFolderReason());
    case OpenRefusal::NotRegular:
        return refuse(notRegularFileReason());
    case OpenRefusal::NoReadBits:
        return refuse(accessDeniedReason());
    }
    const auto tooLarge = [&] {
        return refuse(QStringLiteral("Die Datei ist größer als %1 MB.").arg(limit.bytes >> 20));
    };
    if (!limit.cut && file.size() > limit.bytes)
        return tooLarge();
    // Read in pieces up to the limit whatever size the file claims: a file that grows while
    // it is read, or one that says 0, cannot take more. The pieces go straight into the
    // result, sized for what the file claims and one byte more to see its end.
    constexpr qint64 kPiece = 1 << 20;
    result.bytes.resize(std::min(file.size(), limit.bytes) + 1);
    preferLargePages(result.bytes.data(), result.bytes.size());
    qint64 filled = 0;
    while (true) {
        const qint64 room = limit.bytes - filled;
        qint64 want = std::min(kPiece, limit.cut ? room : room + 1);
        if (want <= 0)
            break;
        if (filled == result.bytes.size())
            result.bytes.resize(filled + want);
        want = std::min(want, result.bytes.size() - filled);
        errno = 0;
        const qint64 got = file.read(result.bytes.data() + filled, want);
        if (got < 0 || file.error() != QFileDevice::NoError)
            return refuse(reasonOf(file, errno));
        if (got == 0)
            break;
        filled += got;
        if (filled > limit.bytes)
            return tooLarge();
    }
    result.bytes.truncate(filled);
    return result;
}

bool holdsStamp(const QString& path, const FileStamp& stamp, ReadLimit limit) {
    if (!stamp.known)
        return false;
    QFile file;
    if (!openRegularForReading(file, path).ok() || file.size() != stamp.size ||
        file.size() > limit.bytes)
        return false;
    // Piece by piece through one buffer: an unchanged file costs its hash, not a copy of it.
    Stamper stamper;
    QByteArray piece(kStampPiece, Qt::Uninitialized);
    while (true) {
        qsizetype filled = 0;
        while (filled < kStampPiece) {
            const qint64 got = file.read(piece.data() + filled, kStampPiece - filled);
            if (got < 0 || file.error() != QFileDevice::NoError)
                return false;
            if (got == 0)
                break;
            filled += got;
        }
        if (filled > 0)
            stamper.add(piece.constData(), filled);
        if (filled < kStampPiece || stamper.size() > stamp.size)
            break;
    }
    return stamper.stamp() == stamp;
}

namespace {

// One pass for the NUL, one for the stamp, one that cuts, decodes and counts the lines.
LinesResult linesOf(const QByteArray& bytes, qsizetype mostLines) {
    LinesResult result;
    result.nulAt = bytes.indexOf('\0');
    result.bom = startsWithByteOrderMark(bytes);
    result.stamp = stampOf(bytes);
    QByteArrayView text = beforeNul(bytes, result.nulAt);
    if (result.bom)
        text = text.sliced(3);
    result.ok = cutIntoLines(text, mostLines, result.lines);
    return result;
}

} // namespace

LinesResult linesOf(const QByteArray& bytes) {
    return linesOf(bytes, std::numeric_limits<qsizetype>::max());
}

namespace {

// The file's bytes read and cut by `cut`; a read refused, or more lines than a file may have,
// give the reason.
template <class Result, class Cut>
Result readAndCut(const QString& path, ReadLimit limit, Cut cut) {
    BytesResult read = readBytes(path, limit);
    Result result;
    if (!read.ok) {
        result.ok = false;
        result.error = read.error;
        return result;
    }
    result = cut(std::move(read.bytes));
    if (!result.ok) {
        result = {};
        result.ok = false;
        result.error = cannotOpenMessage(path, tooManyLinesReason());
    }
    return result;
}

} // namespace

LinesResult readLines(const QString& path, ReadLimit limit) {
    return readAndCut<LinesResult>(
        path, limit, [](const QByteArray& bytes) { return linesOf(bytes, kMaxLineCount); });
}

namespace {

DocumentRead documentLinesOf(QByteArray bytes, qsizetype mostLines) {
    DocumentRead result;
    result.nulAt = bytes.indexOf('\0');
    result.bom = startsWithByteOrderMark(bytes);
    result.stamp = stampOf(bytes);
    if (result.nulAt >= 0)
        bytes.truncate(result.nulAt);
    // A NUL inside the mark leaves less than the mark: nothing to take off then.
    const qsizetype from = result.bom && bytes.size() >= 3 ? 3 : 0;
    std::optional<DocumentLines> lines = DocumentLines::cut(std::move(bytes), from, mostLines);
    result.ok = lines.has_value();
    if (lines)
        result.lines = std::move(*lines);
    return result;
}

} // namespace

DocumentRead documentLinesOf(QByteArray bytes) {
    return documentLinesOf(std::move(bytes), std::numeric_limits<qsizetype>::max());
}

DocumentRead readDocumentLines(const QString& path, ReadLimit limit) {
    return readAndCut<DocumentRead>(path, limit, [](QByteArray bytes) {
        return documentLinesOf(std::move(bytes), kMaxLineCount);
    });
}

FileResult writeBytes(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    const WriteFault& fault = writeFault();
    if (fault.matches && fault.matches(path))
        return {false, cannotWriteMessage(path, fault.reason)};
    // What the readers would refuse is not written: it could never be loaded again.
    if (bytes.size() > kMaxLineFileBytes)
        return {false, cannotWriteMessage(path, wouldBeTooLargeReason())};
    if (countLines(bytes) > kMaxLineCount)
        return {false, cannotWriteMessage(path, wouldHaveTooManyLinesReason())};
    return replaceFile(path, bytes, options);
}

WriteOptions writtenFrom(const QString& programDir, WriteWay way) {
    WriteOptions options;
    options.way = way;
    options.programDir = programDir;
    return options;
}

FileResult writeBytes(const QString& path, const QByteArray& bytes, WriteWay way) {
    WriteOptions options;
    options.way = way;
    return writeBytes(path, bytes, options);
}

FileResult writeLines(const QString& path, const QStringList& lines, const WriteOptions& options) {
    return writeBytes(path, joinLines(lines, options.bom), options);
}

FileResult writeLines(const QString& path, const QStringList& lines, WriteWay way) {
    WriteOptions options;
    options.way = way;
    return writeLines(path, lines, options);
}

ScopedWriteFault::ScopedWriteFault(std::function<bool(const QString&)> matches, QString reason)
    : previousMatches_(std::move(writeFault().matches)),
      previousReason_(std::move(writeFault().reason)) {
    writeFault().matches = std::move(matches);
    writeFault().reason = std::move(reason);
}

ScopedWriteFault::~ScopedWriteFault() {
    writeFault().matches = std::move(previousMatches_);
    writeFault().reason = std::move(previousReason_);
}

std::optional<QString> writeFaultReason(const QString& path) {
    const WriteFault& fault = writeFault();
    if (fault.matches && fault.matches(path))
        return fault.reason;
    return std::nullopt;
}

} // namespace vexkor
