#include "core/settings_lines.h"

#include "core/write_guard.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace vexkor {

QString settingsFilePath(const QString& programDir) {
    return QDir(programDir).filePath(kSettingsFileName);
}

bool sampleHandlingFileExists(const QString& programDir) {
    return QFileInfo(QDir(programDir).filePath(kSampleHandlingFile)).isFile();
}

QStringList defaultSettings(bool sampleExists) {
    return {
        sampleExists ? QStringLiteral("1") : QStringLiteral("0"), // AutoLoad
        kSampleHandlingFile,                                      // HandlingFile
        QStringLiteral("0"),                                      // SaveAutomatically
        QStringLiteral("1"),                                      // SaveAsCopy
        QStringLiteral("1"),                                      // ReplaceOldCopy
        QStringLiteral("0"),                                      // ConsecutiveCopies
        QStringLiteral("1"),                                      // FillGaps
        QStringLiteral("0"),                                      // SaveIntoOriginal
        QStringLiteral("0"),                                      // WithoutBackup
        QStringLiteral("0"),                                      // IgnoreWarning
        QStringLiteral("1"),                                      // AskEachTime
        QStringLiteral("1"),                                      // TitleAnimation
        QStringLiteral("Rel"),                                    // PathMode
    };
}

bool isOn(const QStringList& settings, int line) {
    return settingLine(settings, line) == QLatin1String("1");
}

QString settingLine(const QStringList& settings, int line) {
    return line >= 0 && line < settings.size() ? settings[line] : QString();
}

bool isFlagLine(int line) {
    return line != HandlingFile && line != PathMode && line >= 0 && line < kSettingCount;
}

RepairedSettings repairSettings(const QStringList& lines, bool sampleExists) {
    const QStringList defaults = defaultSettings(sampleExists);
    RepairedSettings result;
    for (int n = 0; n < kSettingCount; ++n) {
        if (n >= lines.size()) {
            result.lines.append(defaults[n]);
            result.repaired = true;
            continue;
        }
        const QString& text = lines[n];
        bool valid = true;
        if (isFlagLine(n))
            valid = text == QLatin1String("0") || text == QLatin1String("1");
        else if (n == PathMode)
            valid = text == QLatin1String("Rel") || text == QLatin1String("Abs");
        result.lines.append(valid ? text : defaults[n]);
        result.repaired = result.repaired || !valid;
    }
    // The radio-button pairs: exactly one of each pair is on, or the dialog would fix
    // the pair its own way while it sets its controls.
    const std::pair<int, int> pairs[] = {{SaveAutomatically, AskEachTime},
                                         {SaveAsCopy, SaveIntoOriginal},
                                         {ReplaceOldCopy, ConsecutiveCopies}};
    for (const auto& [a, b] : pairs) {
        if (isOn(result.lines, a) != isOn(result.lines, b))
            continue;
        result.lines[a] = defaults[a];
        result.lines[b] = defaults[b];
        result.repaired = true;
    }
    return result;
}

LinesResult readSettingsFile(const QString& path) {
    return readLines(path, {kMaxSettingsFileBytes, true});
}

QStringList mergeSettings(const QStringList& fileLines, const QStringList& lines,
                          const QStringList& onDisk) {
    static const std::vector<std::vector<int>> together = {{AutoLoad},
                                                           {HandlingFile, PathMode},
                                                           {SaveAutomatically, AskEachTime},
                                                           {SaveAsCopy, SaveIntoOriginal},
                                                           {ReplaceOldCopy, ConsecutiveCopies},
                                                           {FillGaps},
                                                           {WithoutBackup},
                                                           {IgnoreWarning},
                                                           {TitleAnimation}};
    QStringList merged = onDisk;
    while (merged.size() < kSettingCount)
        merged.append(QString());
    for (const std::vector<int>& group : together) {
        const bool changedHere = std::any_of(group.begin(), group.end(), [&](int line) {
            return settingLine(lines, line) != settingLine(fileLines, line);
        });
        if (!changedHere)
            continue;
        for (int line : group)
            merged[line] = settingLine(lines, line);
    }
    return merged;
}

SettingsWrite storeSettings(const QString& programDir, const QStringList& lines,
                            const QStringList& fileLines) {
    const QString path = settingsFilePath(programDir);
    const bool sampleExists = sampleHandlingFileExists(programDir);
    // Another instance writing the file between the read and the lock makes one more round.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SeenFile seen = seeFile(path);
        QStringList merged = lines;
        if (seen.kind == SeenFile::Kind::Holding) {
            const LinesResult read = readSettingsFile(path);
            // A file longer than a settings file is read only in part: it is replaced whole.
            if (read.ok && read.stamp == seen.stamp)
                merged =
                    mergeSettings(fileLines, lines, repairSettings(read.lines, sampleExists).lines);
            else
                seen = SeenFile::anything();
        }
        const GuardedWrite written =
            writeFileAsSeen(path, programDir, seen, joinLines(merged), writtenFrom(programDir));
        if (written.outcome == GuardOutcome::Changed)
            continue;
        if (!written.ok())
            return {{false, written.error}, lines};
        return {{}, merged};
    }
    return {{false, cannotWriteMessage(path, QStringLiteral("Ein anderes Programm ändert die "
                                                            "Datei gerade immer wieder."))},
            lines};
}

QString pathNotStorableMessage(const QString& path) {
    return QStringLiteral("Der Pfad '%1' enthält Zeichen, die in der Initialisierungs-Datei "
                          "nicht gespeichert werden können.\n\rBitte wählen Sie eine Datei, "
                          "deren Pfad nur Zeichen des westeuropäischen Windows-Zeichensatzes "
                          "enthält.")
        .arg(path);
}

QString settingsCreatedMessage() {
    return QStringLiteral("Es konnte keine Initialisierungs-Datei gefunden werden.\n\r"
                          "Die Datei wurde mit den Standard-Einstellungen erstellt.");
}

QString handlingFileNotLocatedMessage() {
    return QStringLiteral("Die Handlingdatei konnte noch nicht lokalisiert werden.");
}

QString settingsRepairedMessage() {
    return QStringLiteral("Die Initialisierungs-Datei war unvollständig oder fehlerhaft.\n\r"
                          "Die fehlenden oder ungültigen Einstellungen wurden auf die "
                          "Standard-Einstellungen zurückgesetzt.");
}

} // namespace vexkor
