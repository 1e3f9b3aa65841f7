#include "saving/copy_numbers.h"

#include "core/date_texts.h"

#include <QDir>
#include <QFileInfo>

namespace vexkor {
namespace {

// A link counts, even one that leads nowhere: no new file can take its name.
bool taken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool copyExists(const QDir& programDir, int n) {
    return taken(programDir.filePath(CopyFileName(n)));
}

} // namespace

QString CopyFileName(int n) {
    return QStringLiteral("Kopien/Kopie %1 von handling.cfg").arg(n, 3, 10, QLatin1Char('0'));
}

QString BackupFileName(const QDateTime& now) {
    return QStringLiteral("Sicherungskopien/Kopie_") + TimestampText(now) + QStringLiteral(".cfg");
}

QString FreeBackupFileName(const QString& programDir, const QDateTime& now) {
    const QDir dir(programDir);
    const QString name = BackupFileName(now);
    if (!taken(dir.filePath(name)))
        return name;
    const QString stem = name.chopped(4); // without ".cfg"
    for (int n = 2;; ++n) {
        const QString next = stem + QStringLiteral("_%1.cfg").arg(n);
        if (!taken(dir.filePath(next)))
            return next;
    }
}

std::optional<int> FirstFreeCopyNumber(const QString& programDir) {
    const QDir dir(programDir);
    for (int n = 1; n <= kHighestCopyNumber; ++n) {
        if (!copyExists(dir, n))
            return n;
    }
    return std::nullopt;
}

std::optional<int> NextCopyNumber(const QString& programDir) {
    const QDir dir(programDir);
    // From the top down: the first hit is the highest copy.
    for (int n = kHighestCopyNumber; n >= 1; --n) {
        if (!copyExists(dir, n))
            continue;
        if (n == kHighestCopyNumber)
            return std::nullopt;
        return n + 1;
    }
    return 1;
}

} // namespace vexkor
