#include "tuning_files/tuning_store.h"

#include "core/text_forms.h"
#include "core/write_guard.h"
#include "handling/document_events.h"
#include "handling/field_catalogue.h"
#include "handling/vehicle_table.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace vexkor {
namespace {

inline bool isGap(QChar c) {
    return c.unicode() <= 32;
}

bool isWindowsDeviceName(const QString& name) {
    // Windows reserves these with any extension, so "CON.X" is as bad as "CON".
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                      QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                      QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(base))
        return true;
    if (base.size() == 4 &&
        (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))) {
        const QChar digit = base.back();
        // The superscript digits count too on Windows.
        return (digit >= QLatin1Char('1') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9) ||
               digit == QChar(0x00B2) || digit == QChar(0x00B3);
    }
    return false;
}

bool isRegularFile(const QString& path) {
    // isFile() follows links and is false for folders, pipes and devices.
    return QFileInfo(path).isFile();
}

} // namespace

bool isPlainFileName(const QString& vehicleName) {
    if (vehicleName.isEmpty() || vehicleName == QLatin1String(".") ||
        vehicleName == QLatin1String(".."))
        return false;
    for (const QChar c : vehicleName) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    return !isWindowsDeviceName(vehicleName);
}

QString unsafeVehicleNameMessage(const QString& vehicleName) {
    QString shown;
    for (const QChar c : vehicleName)
        shown += c.unicode() < 32 || c.unicode() == 127 ? QChar(u'?') : c;
    return QStringLiteral("Der Fahrzeugname '") + shown +
           QStringLiteral("' ist kein gültiger Dateiname. Für dieses Fahrzeug können keine "
                          "Tunings geladen oder gespeichert werden.");
}

QString tuningFolderPath(const QString& programDir) {
    return QDir(programDir).filePath(kTuningFolder);
}

std::optional<QString> tuningFilePath(const QString& programDir, const QString& vehicleName) {
    if (!isPlainFileName(vehicleName))
        return std::nullopt;
    return QDir(tuningFolderPath(programDir)).filePath(vehicleName + kTuningSuffix);
}

TuningLineParts CutTuningLine(const QString& line) {
    TuningLineParts parts;
    QString* fields[3] = {&parts.name, &parts.description, &parts.date};
    qsizetype from = 0;
    for (QString* field : fields) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'), from);
        if (bar < 0)
            break;
        *field = line.mid(from, bar - from);
        from = bar + 1;
    }
    parts.values = line.mid(from);
    return parts;
}

QString TuningName(const QString& line) {
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : line.left(bar);
}

QStringList TuningNames(const QStringList& lines) {
    QStringList names;
    names.reserve(lines.size());
    for (const QString& line : lines)
        names.append(TuningName(line));
    return names;
}

QString TuningValuesPart(const QString& line) {
    return CutTuningLine(line).values;
}

QString TuningHeadText(const QString& line) {
    const TuningLineParts parts = CutTuningLine(line);
    return parts.name + QLatin1Char('|') + parts.description + QLatin1Char('|') + parts.date +
           QLatin1Char('|');
}

QString ReplaceTuningVehicle(const QString& line, const QString& vehicleName) {
    const QString values = TuningValuesPart(line);
    // The first value begins after any separators a hand-edited line starts with.
    qsizetype start = 0;
    while (start < values.size() && isGap(values[start]))
        ++start;
    qsizetype end = start;
    while (end < values.size() && !isGap(values[end]))
        ++end;
    return TuningHeadText(line) + values.left(start) + vehicleName + values.mid(end);
}

QString FormatTuningLine(const QString& name, const QString& description, const QString& date,
                         const TuningRow& values) {
    QString line =
        name + QLatin1Char('|') + description + QLatin1Char('|') + date + QLatin1Char('|');
    for (int c = 0; c < kColumnCount; ++c) {
        line += CommasToPoints(values[static_cast<std::size_t>(c)]);
        if (c < kColumnCount - 1)
            line += QLatin1Char(' ');
    }
    return line;
}

SplitValues SplitTuningValues(const QString& valuesPart) {
    SplitValues split;
    const qsizetype size = valuesPart.size();
    qsizetype pos = 0;
    for (int c = 0; c < kColumnCount - 1; ++c) {
        while (pos < size && isGap(valuesPart[pos]))
            ++pos;
        const qsizetype start = pos;
        while (pos < size && !isGap(valuesPart[pos]))
            ++pos;
        split.values[static_cast<std::size_t>(c)] = valuesPart.mid(start, pos - start);
    }
    qsizetype first = pos;
    while (first < size && isGap(valuesPart[first]))
        ++first;
    qsizetype last = size;
    while (last > first && isGap(valuesPart[last - 1]))
        --last;
    split.values[35] = valuesPart.mid(first, last - first);
    split.incomplete = split.values[35].isEmpty();
    for (QString& value : split.values)
        value = PointsToCommas(value);
    return split;
}

QString incompleteTuningWarning(const QString& vehicleName) {
    return incompleteLineWarning(vehicleName);
}

QString NextTuningName(const QStringList& names) {
    // Only the numbers 1 to names.size() + 1 can be the answer: one pass over the names
    // marks which of them are taken.
    const qsizetype limit = names.size() + 1;
    std::vector<char> taken(static_cast<std::size_t>(limit) + 1, 0);
    const QLatin1String prefix("Tuning ");
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QStringView digits = QStringView(name).mid(prefix.size());
        // Exactly the texts the numbering writes: two digits below 10, no other leading 0.
        const bool allDigits = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
            return c.unicode() >= u'0' && c.unicode() <= u'9';
        });
        if (!allDigits || digits.size() < 2 || digits.size() > 18 ||
            (digits.front() == u'0' && digits.size() != 2))
            continue;
        const qint64 n = digits.toLongLong();
        if (n >= 1 && n <= limit && (n < 10) == (digits.front() == u'0'))
            taken[static_cast<std::size_t>(n)] = 1;
    }
    qint64 n = 1;
    while (taken[static_cast<std::size_t>(n)])
        ++n;
    return QStringLiteral("Tuning ") + (n < 10 ? QStringLiteral("0") : QString()) +
           QString::number(n);
}

int findStandardTuning(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (TuningName(lines[i]) == kStandardTuningName)
            return static_cast<int>(i);
    }
    return -1;
}

bool isStandardTuning(const QStringList& lines, int index) {
    return index >= 0 && index < lines.size() && TuningName(lines[index]) == kStandardTuningName;
}

bool nameTakenByOther(const QStringList& lines, int index, const QString& name) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i != index && TuningName(lines[i]) == name)
            return true;
    }
    return false;
}

bool canApplyTuning(const TuningRow& values) {
    // The split fills the columns in order: the last one holds something only when all do.
    return !values[kColumnCount - 1].isEmpty();
}

void ApplyTuningValues(ProgramState& state, int vehicle, const TuningRow& values) {
    const ValueBatch batch(state.events);
    for (int c = ColName + 1; c < kColumnCount; ++c)
        state.SetVehicleValue(vehicle, c, values[static_cast<std::size_t>(c)]);
}

QString DriveTypeText(const QString& letter) {
    if (letter == QLatin1String("F"))
        return QStringLiteral("Frontantrieb");
    if (letter == QLatin1String("R"))
        return QStringLiteral("Heckantrieb");
    return QStringLiteral("Allradantrieb");
}

QString EngineTypeText(const QString& letter) {
    if (letter == QLatin1String("P"))
        return QStringLiteral("Benzinmotor");
    if (letter == QLatin1String("D"))
        return QStringLiteral("Dieselmotor");
    return QStringLiteral("Elektromotor");
}

QString tuningsNotLoadedMessage(const QString& vehicleName) {
    return QStringLiteral("Die Tunings für '") + vehicleName +
           QStringLiteral("' sind nicht geladen. Es wird nichts gespeichert oder übernommen.");
}

QString noStandardTuningMessage(const QString& vehicleName) {
    return QStringLiteral("Die Datei für '") + vehicleName +
           QStringLiteral("' enthält kein Tuning 'Standard'. Das Fahrzeug wird übersprungen.");
}

QString protectedStandardMessage() {
    return QStringLiteral("Das Standard-Tuning ist geschützt.");
}

QString noSelectionMessage() {
    return QStringLiteral("Es muss 1 Tuning ausgewählt sein.");
}

QString emptyTuningNameMessage() {
    return QStringLiteral("Bitte geben Sie einen Namen für das Tuning an.");
}

QString nameTakenMessage() {
    return QStringLiteral("Es gibt bereits ein Tuning mit diesem Namen.");
}

QString incompleteTuningRefusedMessage(const QString& vehicleName, const QString& tuningName) {
    return QStringLiteral("Das Tuning '") + tuningName + QStringLiteral("' für '") + vehicleName +
           QStringLiteral("' enthält weniger als 36 Werte und wird nicht übernommen.");
}
TuningEdit AppendTuning(const QStringList& lines, const QString& today, const TuningRow& current) {
    TuningEdit edit{lines, 0, true};
    edit.lines.append(
        FormatTuningLine(NextTuningName(TuningNames(lines)), kNoDescription, today, current));
    edit.selected = static_cast<int>(edit.lines.size()) - 1;
    return edit;
}

TuningEdit ReplaceTuning(const QStringList& lines, int s, const QString& description,
                         const QString& date, const TuningRow& current) {
    TuningEdit edit{lines, s, false};
    if (s < 0 || s >= lines.size())
        return edit;
    edit.lines[s] = FormatTuningLine(TuningName(lines[s]), description, date, current);
    edit.changed = true;
    return edit;
}

TuningEdit RewriteTuningHead(const QStringList& lines, int s, const QString& name,
                             const QString& description, const QString& date,
                             const TuningRow& loadedValues) {
    TuningEdit edit{lines, s, false};
    if (s < 0 || s >= lines.size())
        return edit;
    edit.lines[s] = FormatTuningLine(name, description, date, loadedValues);
    edit.changed = true;
    return edit;
}

TuningEdit DeleteTuning(const QStringList& lines, int s) {
    TuningEdit edit{lines, s, false};
    if (s < 0 || s >= lines.size())
        return edit;
    edit.lines.removeAt(s);
    edit.changed = true;
    if (edit.selected >= edit.lines.size())
        edit.selected = static_cast<int>(edit.lines.size()) - 1;
    return edit;
}

TuningEdit MoveTuningUp(const QStringList& lines, int s) {
    TuningEdit edit{lines, s, false};
    if (s <= 0 || s >= lines.size())
        return edit;
    edit.lines.swapItemsAt(s - 1, s);
    edit.selected = s - 1;
    edit.changed = true;
    return edit;
}

TuningEdit MoveTuningDown(const QStringList& lines, int s) {
    TuningEdit edit{lines, s, false};
    if (s < 0 || s >= lines.size() - 1)
        return edit;
    edit.lines.swapItemsAt(s, s + 1);
    edit.selected = s + 1;
    edit.changed = true;
    return edit;
}

QString tuningFolderMissingMessage() {
    return QStringLiteral("Das Verzeichnis für gespeicherte Tunings konnte nicht gefunden werden.");
}

QString tuningFileMissingMessage(const QString& vehicleName) {
    return QStringLiteral("Die Datei für '") + vehicleName +
           QStringLiteral("' konnte nicht gefunden werden.\n\rWählen Sie das Fahrzeug im "
                          "Quicktuning aus: Dort kann sie mit den Werten aus der Handling-Datei "
                          "angelegt werden.");
}

QString changedOutsideMessage(const QString& path) {
    return QStringLiteral("Die Datei '%1' wurde außerhalb von Vexkor geändert und neu geladen.\n\r"
                          "Bitte wiederholen Sie die Aktion.")
        .arg(QDir::toNativeSeparators(path));
}

QString nulInTuningFileWarning(const QString& path, qsizetype position) {
    return QStringLiteral("Achtung: Die Datei '%1' enthält an Byte-Position %2 ein Nullzeichen.\n\r"
                          "Der Rest der Datei ab dieser Stelle wird nicht geladen. Damit er nicht "
                          "verloren geht, ändert Vexkor diese Datei nicht, bis sie außerhalb von "
                          "Vexkor repariert ist.")
        .arg(QDir::toNativeSeparators(path))
        .arg(position);
}

QString nulInTuningFileRefusal(const QString& path, qsizetype position) {
    return QStringLiteral("Die Datei '%1' enthält an Byte-Position %2 ein Nullzeichen; was "
                          "dahinter steht, wurde nicht geladen.\n\rDamit es nicht verloren geht, "
                          "wird die Datei nicht geschrieben. Bitte reparieren Sie sie außerhalb "
                          "von Vexkor.\n\rEs wurde nicht gespeichert.")
        .arg(QDir::toNativeSeparators(path))
        .arg(position);
}

TuningFileRead loadTuningFile(const QString& programDir, const QString& vehicleName) {
    TuningFileRead file;
    const std::optional<QString> path = tuningFilePath(programDir, vehicleName);
    if (!path) {
        file.failure = TuningLoadError::UnsafeName;
        file.error = unsafeVehicleNameMessage(vehicleName);
        return file;
    }
    if (!QFileInfo(tuningFolderPath(programDir)).isDir()) {
        file.failure = TuningLoadError::FolderMissing;
        file.error = tuningFolderMissingMessage();
        return file;
    }
    const QFileInfo info(*path);
    if (!info.exists() && !info.isSymLink()) {
        file.failure = TuningLoadError::FileMissing;
        file.error = tuningFileMissingMessage(vehicleName);
        return file;
    }
    // Pipes, devices and folders are refused by the read itself, as opened.
    LinesResult read = readLines(*path);
    if (!read.ok) {
        file.failure = TuningLoadError::Unreadable;
        file.error = read.error;
        return file;
    }
    file.lines = std::move(read.lines);
    file.stamp = read.stamp;
    if (read.nulAt >= 0)
        file.warning = nulInTuningFileWarning(*path, read.nulAt);
    return file;
}

TuningSave saveTuningFile(const QString& programDir, const QString& vehicleName,
                          const QStringList& lines, const FileStamp& loaded) {
    TuningSave result;
    const auto refuse = [&](const QString& error) {
        result.ok = false;
        result.error = error;
        return result;
    };
    const std::optional<QString> path = tuningFilePath(programDir, vehicleName);
    if (!path)
        return refuse(unsafeVehicleNameMessage(vehicleName));
    if (!QFileInfo(tuningFolderPath(programDir)).isDir())
        return refuse(cannotWriteMessage(*path, tuningFolderMissingMessage()));
    if (!isRegularFile(*path))
        return refuse(cannotWriteMessage(*path, tuningFileMissingMessage(vehicleName)));
    // What is on disk now decides: a file changed by another program is loaded again
    // instead of overwritten, one with a NUL byte is not written at all.
    const BytesResult onDisk = readBytes(*path);
    if (!onDisk.ok)
        return refuse(onDisk.error);
    const qsizetype nul = onDisk.bytes.indexOf('\0');
    if (nul >= 0)
        return refuse(nulInTuningFileRefusal(*path, nul));
    if (!loaded.known || stampOf(onDisk.bytes) != loaded) {
        result.changedOutside = true;
        return refuse(changedOutsideMessage(*path));
    }
    const QByteArray bytes = joinLines(lines, startsWithByteOrderMark(onDisk.bytes));
    // Checked again under the file's lock: another writer's save of the same moment (a
    // second program instance) is read again too, never written back over.
    const GuardedWrite written = writeFileAsSeen(*path, programDir, SeenFile::holding(loaded),
                                                 bytes, writtenFrom(programDir));
    if (written.outcome == GuardOutcome::Changed) {
        result.changedOutside = true;
        return refuse(changedOutsideMessage(*path));
    }
    if (!written.ok())
        return refuse(written.error);
    result.stamp = stampOf(bytes);
    return result;
}

CreatedFile createTuningFile(const QString& programDir, const QString& vehicleName,
                             const QStringList& lines) {
    const std::optional<QString> path = tuningFilePath(programDir, vehicleName);
    if (!path)
        return {false, false, unsafeVehicleNameMessage(vehicleName)};
    if (!QFileInfo(tuningFolderPath(programDir)).isDir())
        return {false, false, cannotWriteMessage(*path, tuningFolderMissingMessage())};
    CreatedFile made = createNewFile(*path, joinLines(lines), writtenFrom(programDir));
    if (made.exists)
        made.error = cannotWriteMessage(*path, QStringLiteral("Die Datei gibt es schon."));
    return made;
}

} // namespace vexkor
