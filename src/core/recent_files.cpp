#include "core/recent_files.h"

#include "core/text_codec.h"

#include <QDir>
#include <QFileInfo>

namespace vexkor {
namespace {

// Two spellings of one file ("a/../b", a trailing separator) are one entry.
QString sameFileKey(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace

QStringList withoutRecentFile(const QStringList& files, const QString& path) {
    const QString key = sameFileKey(path);
    QStringList kept;
    for (const QString& file : files) {
        if (sameFileKey(file) != key)
            kept.append(file);
    }
    return kept;
}

QStringList withRecentFile(const QStringList& files, const QString& path) {
    QStringList result = withoutRecentFile(files, path);
    result.prepend(QDir::toNativeSeparators(path));
    while (result.size() > kMaxRecentFiles)
        result.removeLast();
    return result;
}

QStringList readRecentFiles(const QString& programDir) {
    const QString file = QDir(programDir).filePath(kRecentFilesName);
    if (!QFileInfo(file).isFile())
        return {};
    // Eight paths; a huge file there is junk, of which the start is enough.
    const LinesResult read = readLines(file, ReadLimit{64 * 1024, true});
    if (!read.ok)
        return {};
    QStringList files;
    for (const QString& line : read.lines) {
        const QString path = line.trimmed();
        if (path.isEmpty() || withoutRecentFile(files, path).size() != files.size())
            continue;
        files.append(path);
        if (files.size() == kMaxRecentFiles)
            break;
    }
    return files;
}

FileResult writeRecentFiles(const QString& programDir, const QStringList& files) {
    QStringList storable;
    // The file is Windows-1252 like every other; a path it cannot hold would come back
    // as another name.
    for (const QString& file : files) {
        if (fitsCp1252(file))
            storable.append(file);
    }
    return writeLines(QDir(programDir).filePath(kRecentFilesName), storable,
                      writtenFrom(programDir));
}

} // namespace vexkor
