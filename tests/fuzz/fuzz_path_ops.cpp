// The path operations on any text, and the round trip relative -> absolute on paths built
// from folder names.
#include "core/path_ops.h"
#include "fuzz_support.h"

#include <QStringList>

using namespace vexkor;
using namespace vexkor::fuzz;

namespace {

// Folder names from the bytes: letters and digits, a byte below 16 ends a name.
QStringList foldersOf(const uint8_t* data, size_t size) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QStringList folders{QString()};
    for (size_t i = 0; i < size && folders.size() < 20; ++i) {
        if (data[i] < 16) {
            if (!folders.last().isEmpty())
                folders.append(QString());
            continue;
        }
        folders.last() += QLatin1Char(kChars[data[i] % (sizeof(kChars) - 1)]);
    }
    if (folders.last().isEmpty())
        folders.removeLast();
    return folders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const PathStyle style = (data[0] & 1) ? PathStyle::Windows : PathStyle::Posix;
    const QChar sep = style == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
    const QString root = style == PathStyle::Windows ? QStringLiteral("C:\\") : QStringLiteral("/");

    // Any text: program folder up to the first newline, the path after it.
    const QString whole = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                            static_cast<qsizetype>(size - 1));
    const qsizetype cut = whole.indexOf(QLatin1Char('\n'));
    const QString dir = cut < 0 ? whole : whole.left(cut);
    const QString path = cut < 0 ? QString() : whole.mid(cut + 1);
    const QString back = SlashesToBackslashes(path);
    check(back.size() == path.size() && !back.contains(QLatin1Char('/')), "slashes to backslashes");
    const QString absolute = MakePathAbsolute(path, dir, style);
    const QString relative = MakePathRelative(path, dir, style);
    check(absolute.size() <= dir.size() + path.size() + 2, "absolute paths stay bounded");
    check(relative.size() <= 4 * (dir.size() + path.size()) + 8, "relative paths stay bounded");
    (void)resolvePath(path, dir);

    // Folder names only: relative and back gives the path, wherever the two part ways.
    const qsizetype half = static_cast<qsizetype>(size) / 2;
    const QStringList dirFolders = foldersOf(data + 1, static_cast<size_t>(half - 1));
    const QStringList fileFolders = foldersOf(data + half, size - static_cast<size_t>(half));
    if (dirFolders.isEmpty() || fileFolders.isEmpty())
        return 0;
    const QString programDir = root + dirFolders.join(sep);
    const QString file = root + fileFolders.join(sep);
    const QString rel = MakePathRelative(file, programDir, style);
    check(!isAbsolutePath(rel, style), "a path on the program's drive comes out relative");
    check(MakePathAbsolute(rel, programDir, style) == file, "relative and back is the same file");
    return 0;
}
