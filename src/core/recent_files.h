#pragma once

#include "core/line_file.h"

#include <QString>
#include <QStringList>

namespace vexkor {

// The handling files opened last, newest first, kept in a small file of the program folder
// beside (not inside) optionen.ini, whose lines have a fixed meaning.
inline constexpr int kMaxRecentFiles = 8;
inline const QString kRecentFilesName = QStringLiteral("zuletzt_geoeffnet.txt");

// The list as the file holds it: empty lines, duplicates and anything past the limit are
// dropped; a missing or unreadable file is an empty list.
QStringList readRecentFiles(const QString& programDir);
// `path` in front, its older entry gone, at most kMaxRecentFiles.
QStringList withRecentFile(const QStringList& files, const QString& path);
QStringList withoutRecentFile(const QStringList& files, const QString& path);
FileResult writeRecentFiles(const QString& programDir, const QStringList& files);

} // namespace vexkor
