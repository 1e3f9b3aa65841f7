#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vexkor {

inline constexpr int kHighestCopyNumber = 999;

inline const QString kCopiesFolder = QStringLiteral("Kopien");
inline const QString kBackupsFolder = QStringLiteral("Sicherungskopien");
// The copy of "Alte Kopie ersetzen", replaced on every such save.
inline const QString kFixedCopyFileName = QStringLiteral("Kopien/Kopie von handling.cfg");

// "Kopien/Kopie 001 von handling.cfg" ... "Kopien/Kopie 999 von handling.cfg", relative to
// the program folder.
QString CopyFileName(int n);
// "Sicherungskopien/Kopie_" + time stamp + ".cfg".
QString BackupFileName(const QDateTime& now);
// BackupFileName, or when that exists (a second backup within the same second) the first
// free one of "..._2.cfg", "..._3.cfg", ...: a backup is never replaced.
QString FreeBackupFileName(const QString& programDir, const QDateTime& now);

// The lowest copy number whose file does not exist; none when all 999 exist.
std::optional<int> FirstFreeCopyNumber(const QString& programDir);
// One past the highest existing copy number, 1 when there is none; none when 999 exists.
std::optional<int> NextCopyNumber(const QString& programDir);

} // namespace vexkor
