#pragma once

#include <QString>

namespace vexkor {

// Windows: "\" and a drive ("C:\"); Posix: "/" and a leading "/".
enum class PathStyle { Windows, Posix };
PathStyle nativePathStyle();

QString SlashesToBackslashes(const QString& path);
// Every "/" and "\" turned into the style's separator.
QString toStyleSeparators(const QString& path, PathStyle style);
bool isAbsolutePath(const QString& path, PathStyle style);

// A path relative to the program directory becomes absolute; an absolute path stays.
QString MakePathAbsolute(const QString& path, const QString& programDir, PathStyle style);
// An absolute path becomes relative to the program directory, one "..\" per level climbed;
// a path on another drive comes back absolute.
QString MakePathRelative(const QString& path, const QString& programDir, PathStyle style);

// The file a settings path names, for QFile: relative paths taken against programDir,
// either separator accepted.
QString resolvePath(const QString& path, const QString& programDir);

} // namespace vexkor
