#include "saving/copy_numbers.h"

#include "core/date_texts.h"

#include <QDir>
#include <QFileInfo>

namespace vexkor {
namespace {

bool copyExists(const QDir& programDir, int n) {
    return QFileInfo::exists(programDir.filePath(CopyFileName(n)));
}

} // namespace

QString CopyFileName(int n) {
    return QStringLiteral("Kopien/Kopie %1 von handling.cfg").arg(n, 3, 10, QLatin1Char('0'));
}

QString BackupFileName(const QDateTime& now) {
    return QStringLiteral("Sicherungskopien/Kopie_") + TimestampText(now) + QStringLiteral(".cfg");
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
