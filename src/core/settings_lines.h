#pragma once

#include "core/line_file.h"

#include <QString>
#include <QStringList>

namespace vexkor {

// The 13 lines of optionen.ini, by position.
enum SettingLine {
    AutoLoad = 0,
    HandlingFile = 1,
    SaveAutomatically = 2,
    SaveAsCopy = 3,
    ReplaceOldCopy = 4,
    ConsecutiveCopies = 5,
    FillGaps = 6,
    SaveIntoOriginal = 7,
    WithoutBackup = 8,
    IgnoreWarning = 9,
    AskEachTime = 10,
    TitleAnimation = 11,
    PathMode = 12,
};
inline constexpr int kSettingCount = 13;

inline const QString kSettingsFileName = QStringLiteral("optionen.ini");
inline const QString kSampleHandlingFile = QStringLiteral("data/handling.cfg");

QString settingsFilePath(const QString& programDir);
bool sampleHandlingFileExists(const QString& programDir);

QStringList defaultSettings(bool sampleExists);
// A flag line is on only when its text is exactly "1"; a missing line is off.
bool isOn(const QStringList& settings, int line);
QString settingLine(const QStringList& settings, int line);

bool isFlagLine(int line);

struct RepairedSettings {
    QStringList lines; // always exactly 13
    bool repaired = false;
};
// Missing lines and flag lines other than "0"/"1" (and a path mode other than
// "Rel"/"Abs") get their defaults, and so does a radio-button pair that is not exactly
// one "1"; lines past the 13th are dropped.
RepairedSettings repairSettings(const QStringList& lines, bool sampleExists);

// 13 short lines; a settings file is never read past this many bytes, whatever it holds.
inline constexpr qint64 kMaxSettingsFileBytes = 4096;
// Reads optionen.ini through the line-file module: only a regular file, only its first
// kMaxSettingsFileBytes bytes.
LinesResult readSettingsFile(const QString& path);

// The lines this program changed since `fileLines` (what optionen.ini held when it read or
// wrote the file last) put onto `onDisk`, what the file holds now: another instance's
// changes in between stay. Lines that are set together (a radio-button pair, the path and
// its mode) count as one.
QStringList mergeSettings(const QStringList& fileLines, const QStringList& lines,
                          const QStringList& onDisk);

struct SettingsWrite {
    FileResult result;
    QStringList lines; // as written: the merged lines
};
// Writes optionen.ini under its lock, the lines merged with what the file holds by then.
SettingsWrite storeSettings(const QString& programDir, const QStringList& lines,
                            const QStringList& fileLines);

// A path that optionen.ini cannot hold: it is written in Windows-1252.
QString pathNotStorableMessage(const QString& path);

QString settingsCreatedMessage();
QString handlingFileNotLocatedMessage();
QString settingsRepairedMessage();

} // namespace vexkor
