#include "core/program_folder.h"

#include "core/settings_lines.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vexkor {

namespace {

const QString kHelpFolder = QStringLiteral("Hilfe");

// The folders a program folder always has; the save and the tuning windows expect them.
const QStringList& emptyFolders() {
    static const QStringList folders = {
        QStringLiteral("data"), QStringLiteral("Tunings"), QStringLiteral("Kopien"),
        QStringLiteral("Sicherungskopien"), QStringLiteral("Packages")};
    return folders;
}

QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Copies what lies below from into to, keeping every file that is already there.
void copyMissing(const QString& from, const QString& to, const QString& relative,
                 QStringList& failures) {
    const QFileInfo source(QDir(from).filePath(relative));
    if (!source.exists())
        return;
    const QString target = QDir(to).filePath(relative);
    if (source.isDir()) {
        if (!QDir().mkpath(target)) {
            failures << QStringLiteral("Der Ordner '%1' kann nicht angelegt werden.")
                            .arg(QDir::toNativeSeparators(target));
            return;
        }
        QDirIterator entries(source.filePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            copyMissing(from, to, relative + QLatin1Char('/') + entries.fileName(), failures);
        }
        return;
    }
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink())
        return;
    if (!QDir().mkpath(existing.path()) || !QFile::copy(source.filePath(), target)) {
        failures << QStringLiteral("Die Datei '%1' kann nicht angelegt werden.")
                        .arg(QDir::toNativeSeparators(target));
        return;
    }
    // The template is read-only; the user's copy is the user's to change.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
}

} // namespace

QString installedTemplateDir(const QString& executableDir) {
    const QString dir = QDir::cleanPath(executableDir + QStringLiteral("/../share/vexkor"));
    return QFileInfo(dir).isDir() ? dir : QString();
}

ProgramFolderPlace ChooseProgramFolder(const ProgramFolderInputs& inputs) {
    const QString templateDir = installedTemplateDir(inputs.executableDir);
    if (!inputs.overrideDir.isEmpty())
        return {absoluteClean(inputs.overrideDir), templateDir};
    // A template beside it marks an installed executable also where its folder is writable
    // (root may write /usr/bin, but the program's files do not belong there).
    if (!templateDir.isEmpty() || !inputs.executableDirWritable)
        return {QDir::cleanPath(inputs.userDataDir), templateDir};
    return {QDir::cleanPath(inputs.executableDir), QString()};
}

ProgramFolderInputs currentProgramFolderInputs() {
    ProgramFolderInputs inputs;
    inputs.overrideDir = qEnvironmentVariable(kProgramDirVariable);
    inputs.executableDir = QCoreApplication::applicationDirPath();
    inputs.executableDirWritable = QFileInfo(inputs.executableDir).isWritable();
    // Spelled out rather than AppDataLocation, so that the tool, whatever its application
    // name, finds the same folder as the program.
    inputs.userDataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Vexkor");
    return inputs;
}

ProgramFolderPlace FindProgramFolder() {
    return ChooseProgramFolder(currentProgramFolderInputs());
}

QStringList LayOutProgramFolder(const ProgramFolderPlace& place) {
    QStringList failures;
    const QDir dir(place.dir);
    if (!QDir().mkpath(place.dir)) {
        failures << QStringLiteral("Der Programmordner '%1' kann nicht angelegt werden.")
                        .arg(QDir::toNativeSeparators(place.dir));
        return failures;
    }
    // A portable folder is laid out by its installation; the program leaves it as it is.
    if (place.templateDir.isEmpty())
        return failures;
    if (!QFileInfo::exists(dir.filePath(kSettingsFileName))) {
        copyMissing(place.templateDir, place.dir, kSampleHandlingFile, failures);
        copyMissing(place.templateDir, place.dir, QStringLiteral("Tunings"), failures);
    }
    for (const QString& folder : emptyFolders()) {
        if (!dir.mkpath(folder))
            failures << QStringLiteral("Der Ordner '%1' kann nicht angelegt werden.")
                            .arg(QDir::toNativeSeparators(dir.filePath(folder)));
    }
    return failures;
}

QString helpFolderPath(const ProgramFolderPlace& place) {
    const QString own = QDir(place.dir).filePath(kHelpFolder);
    if (place.templateDir.isEmpty() || QFileInfo(own).isDir())
        return own;
    return QDir(place.templateDir).filePath(kHelpFolder);
}

} // namespace vexkor
