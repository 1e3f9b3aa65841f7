/*
 * Converts paths between absolute and relative to the program directory, as text alone and without
 * asking the file system. The style is a parameter, so Windows rules can be applied on any system;
 * resolvePath takes the native one. Each conversion first brings path and directory to one
 * separator, and MakePathRelative builds on MakePathAbsolute.
 */
#include "core/path_ops.h"

#include <QDir>

namespace vexkor {
namespace {

QChar separator(PathStyle style) {
    return style == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

// The final separator is relied on below, for finding the last folder name and for counting
// levels.
QString baseOf(const QString& programDir, PathStyle style) {
    QString base = toStyleSeparators(programDir, style);
    if (!base.endsWith(separator(style)))
        base += separator(style);
    return base;
}

} // namespace

PathStyle nativePathStyle() {
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

QString SlashesToBackslashes(const QString& path) {
    QString result = path;
    return result.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString toStyleSeparators(const QString& path, PathStyle style) {
    if (style == PathStyle::Windows)
        return SlashesToBackslashes(path);
    QString result = path;
    return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool isAbsolutePath(const QString& path, PathStyle style) {
    const QString p = toStyleSeparators(path, style);
    // On Windows this also takes "\x" and "\\server\x" as absolute, while "C:x" without a
    // backslash is relative.
    if (p.startsWith(separator(style)))
        return true;
    // Any drive counts, not only the program's: "D:\x" must not get the program folder
    // put in front of it.
    return style == PathStyle::Windows && p.size() >= 3 && p[0].isLetter() &&
           p[1] == QLatin1Char(':') && p[2] == QLatin1Char('\\');
}

QString MakePathAbsolute(const QString& path, const QString& programDir, PathStyle style) {
    const QChar sep = separator(style);
    const QString base = baseOf(programDir, style);
    QString q = toStyleSeparators(path, style);
    const QString up1 = QStringLiteral("..") + sep;
    int up = 0;
    // Only leading ".." parts are counted; one further inside, as in "a/../b", stays as it is.
    while (q.startsWith(up1)) {
        q.remove(0, 3);
        ++up;
    }
    if (up == 0)
        return isAbsolutePath(q, style) ? q : base + q;
    // One folder name comes off the end of the program directory per "..".
    qsizetype i = base.size() - 2; // 0-based: the character before the final separator
    while (up > 0 && i >= 0) {
        if (base[i] == sep)
            --up;
        --i;
    }
    return base.left(i + 1) + sep + q;
}

QString MakePathRelative(const QString& path, const QString& programDir, PathStyle style) {
    const QChar sep = separator(style);
    const QString base = baseOf(programDir, style);
    const QString a = MakePathAbsolute(path, programDir, style);
    qsizetype common = 0;
    const qsizetype shorter = std::min(a.size(), base.size());
    while (common < shorter && a[common] == base[common])
        ++common;
    // Cut back to a folder boundary, so "Editor2" is not taken as "Editor" + "2".
    if (common > 0 && (common < base.size() || (common < a.size() && a[common - 1] != sep))) {
        // For "/opt/Editor/" and "/opt/Editor2/x" 11 characters agree; the cut goes back to 5,
        // after "/opt/", and the result is "../Editor2/x".
        const qsizetype lastSep = base.lastIndexOf(sep, common - 1);
        common = lastSep < 0 ? 0 : lastSep + 1;
    }
    if (common == 0)
        return a;
    const QString restB = base.mid(common);
    QString restA = a.mid(common);
    // The rest of the base ends in a separator, so their number is that of the folders to climb.
    const qsizetype levels = restB.count(sep);
    for (qsizetype n = 0; n < levels; ++n)
        restA.prepend(QStringLiteral("..") + sep);
    return restA;
}

QString resolvePath(const QString& path, const QString& programDir) {
    const PathStyle style = nativePathStyle();
    const QString absolute = MakePathAbsolute(path, programDir, style);
    // Removes the "." and ".." parts that MakePathAbsolute leaves inside the path.
    return QDir::cleanPath(QDir::fromNativeSeparators(absolute));
}

} // namespace vexkor
