#include "packages/package_rules.h"

#include "core/line_file.h"
#include "handling/vehicle_table.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace vexkor {
namespace {

using Steps = std::function<void()>;

const QString kSeparator = QStringLiteral("|");

// One allocation for the whole text: thousands are made at once when tunings are chosen.
QString withVehicle(const QString& vehicle, const QString& text) {
    QString joined;
    joined.reserve(vehicle.size() + 2 + text.size());
    joined.append(vehicle).append(QLatin1String(": ")).append(text);
    return joined;
}
const QString kMarkSeparator = QStringLiteral(" = ");

Qt::CaseSensitivity fileNameCase() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

QString damagedMessage(const QString& path, qsizetype lineNumber, const QString& problem) {
    return QStringLiteral("Das Package '%1' ist beschädigt oder kein Vexkor-Package: Zeile %2 "
                          "ist keine vollständige Tuning-Zeile (%3).\n\rEs wurde nichts geladen.")
        .arg(QDir::toNativeSeparators(path))
        .arg(lineNumber)
        .arg(problem);
}

// Step 4: a chosen tuning whose values an earlier line already holds is dropped or
// marked with that line's name. One lookup per line instead of a scan of all before it.
QStringList handleIdentical(const QStringList& lines, qsizetype m, IdenticalTunings mode,
                            const Steps& step) {
    QHash<QString, QString> firstNameOf; // values part -> first field of the first line with it
    firstNameOf.reserve(lines.size());
    QStringList result;
    result.reserve(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        step();
        const QString& line = lines.at(k);
        const QString values = TuningValuesPart(line);
        const auto found = firstNameOf.constFind(values);
        if (k < m || found == firstNameOf.constEnd()) {
            if (found == firstNameOf.constEnd())
                firstNameOf.insert(values, TuningName(line));
            result.append(line);
            continue;
        }
        if (mode == IdenticalTunings::Drop)
            continue;
        QString other = found.value();
        const qsizetype mark = other.indexOf(kMarkSeparator);
        if (mark >= 0)
            other.truncate(mark);
        result.append(WithTuningName(line, TuningName(line) + kMarkSeparator + other));
    }
    return result;
}

// Step 5: a chosen tuning whose name an earlier line already has is skipped or numbered.
QStringList handleClashes(QStringList lines, qsizetype m, NameClashes mode, const Steps& step) {
    QSet<QString> earlier; // first fields of the lines before the one examined
    earlier.reserve(lines.size());
    if (mode == NameClashes::Skip) {
        QStringList result;
        result.reserve(lines.size());
        for (qsizetype k = 0; k < lines.size(); ++k) {
            step();
            const QString name = TuningName(lines.at(k));
            if (k >= m && earlier.contains(name))
                continue;
            earlier.insert(name);
            result.append(lines.at(k));
        }
        return result;
    }
    // Renaming never removes a name from the list (the clashing name stays on the earlier
    // line), so the names only grow: every number tried once stays taken.
    QSet<QString> all;
    all.reserve(lines.size() * 2);
    for (const QString& line : std::as_const(lines))
        all.insert(TuningName(line));
    QHash<QString, qint64> nextNumber;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        step();
        const QString name = TuningName(lines.at(k));
        if (k < m || !earlier.contains(name)) {
            earlier.insert(name);
            continue;
        }
        qint64 n = nextNumber.value(name, 2);
        QString candidate;
        for (;; ++n) {
            candidate = name + QStringLiteral(" (%1)").arg(n);
            if (!all.contains(candidate))
                break;
        }
        nextNumber.insert(name, n + 1);
        all.insert(candidate);
        earlier.insert(candidate);
        lines[k] = WithTuningName(lines.at(k), candidate);
    }
    return lines;
}

} // namespace

QString PackageLine(const QString& vehicle, const QString& tuningLine) {
    return withVehicle(vehicle, tuningLine);
}

QString PackageEntry(const QString& vehicle, const QString& tuningName) {
    return withVehicle(vehicle, tuningName);
}

QString WithTuningName(const QString& line, const QString& name) {
    const qsizetype bar = line.indexOf(kSeparator);
    return bar < 0 ? name : name + line.mid(bar);
}

QString WithDescription(const QString& line, const QString& description) {
    const qsizetype first = line.indexOf(kSeparator);
    const qsizetype second = first < 0 ? -1 : line.indexOf(kSeparator, first + 1);
    if (second < 0 || line.indexOf(kSeparator, second + 1) < 0)
        return line;
    return line.left(first + 1) + description + line.mid(second);
}

QString PackageNumberName(qint64 number) {
    const QString digits =
        number < 10 ? QStringLiteral("0%1").arg(number) : QString::number(number);
    return QStringLiteral("Package ") + digits + kPackageExtension;
}

QString ProposedPackageName(const std::function<bool(const QString&)>& taken) {
    for (qint64 n = 1;; ++n) {
        const QString name = PackageNumberName(n);
        if (!taken(name))
            return name;
    }
}

QString WithPackageExtension(const QString& path) {
    return path.endsWith(kPackageExtension, Qt::CaseSensitive) ? path : path + kPackageExtension;
}

bool LiesInFolder(const QString& file, const QString& folder) {
    const QFileInfo info(file);
    // An existing file may be a link; the write would land where it points.
    const QString place = info.exists() ? QFileInfo(info.canonicalFilePath()).absolutePath()
                                        : QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (place.isEmpty() || root.isEmpty())
        return false;
    return place.compare(root, fileNameCase()) == 0 ||
           place.startsWith(root + QLatin1Char('/'), fileNameCase());
}

bool IsBlankLine(const QString& line) {
    for (QChar c : line) {
        if (c > QLatin1Char(' '))
            return false;
    }
    return true;
}

std::optional<QString> TuningLineProblem(const QString& line) {
    if (line.size() > kMaxPackageLineLength)
        return QStringLiteral("länger als %1 Zeichen").arg(kMaxPackageLineLength);
    if (line.count(kSeparator) < 3)
        return QStringLiteral("weniger als drei Trennzeichen '|'");
    // The first value, as the split and the import's vehicle replacement find it: after any
    // separators a hand-edited line starts with.
    const QString values = TuningValuesPart(line);
    qsizetype first = 0;
    while (first < values.size() && values[first] <= QLatin1Char(' '))
        ++first;
    if (first == values.size())
        return QStringLiteral("ohne Werte");
    if (!isVehicleLine(values.mid(first)))
        return QStringLiteral("die Werte beginnen nicht mit einem Fahrzeugnamen");
    return std::nullopt;
}

bool IsWholeTuningLine(const QString& line) {
    return !TuningLineProblem(line);
}

QString nulInPackageWarning(const QString& path, qsizetype position) {
    return QStringLiteral("Achtung: Das Package '%1' enthält an Byte-Position %2 ein "
                          "Nullzeichen.\n\rDer Rest der Datei ab dieser Stelle wird nicht "
                          "geladen.")
        .arg(QDir::toNativeSeparators(path))
        .arg(position);
}

QString unexportableTuningMessage(const QString& vehicle, const QString& tuning,
                                  const QString& problem) {
    return QStringLiteral("Das Tuning '%1' von '%2' kann nicht exportiert werden: Die Zeile ist "
                          "keine vollständige Tuning-Zeile (%3), der Import würde das ganze "
                          "Package ablehnen.\n\rEs wurde nichts exportiert.")
        .arg(tuning, vehicle, problem);
}

namespace {

PackageRead packageOfBytes(const QString& path, const QByteArray& bytes,
                           const std::function<void(qint64, qint64)>& progress) {
    PackageRead result;
    if (countLines(bytes) > kMaxLineCount) {
        result.ok = false;
        result.error = cannotOpenMessage(path, tooManyLinesReason());
        return result;
    }
    const LinesResult read = linesOf(bytes);
    const qsizetype count = read.lines.size();
    result.lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (progress && (i & 0xff) == 0)
            progress(i, count);
        const QString& line = read.lines.at(i);
        if (IsBlankLine(line))
            continue;
        if (const std::optional<QString> problem = TuningLineProblem(line)) {
            result.ok = false;
            result.error = damagedMessage(path, i + 1, *problem);
            result.lines.clear();
            return result;
        }
        result.lines.append(line);
    }
    if (read.nulAt >= 0)
        result.warning = nulInPackageWarning(path, read.nulAt);
    return result;
}

} // namespace

PackageRead ReadPackage(const QString& path, const std::function<void(qint64, qint64)>& progress) {
    // Pipes, devices, folders and oversized files are refused by the read itself.
    const BytesResult read = readBytes(path, {kMaxPackageBytes, false});
    if (!read.ok) {
        PackageRead result;
        result.ok = false;
        result.error = read.error;
        return result;
    }
    PackageRead result = packageOfBytes(path, read.bytes, progress);
    result.stamp = stampOf(read.bytes);
    return result;
}

namespace {

QString tuningsText(qsizetype n) {
    return n == 1 ? QStringLiteral("1 Tuning") : QStringLiteral("%1 Tunings").arg(n);
}

} // namespace

QString exportedText(qsizetype tunings, const QString& fileName) {
    return QStringLiteral("%1 in '%2' geschrieben").arg(tuningsText(tunings), fileName);
}

QString importedText(qsizetype taken, qsizetype skipped) {
    QString text = tuningsText(taken) + QStringLiteral(" übernommen");
    if (skipped > 0)
        text += QStringLiteral(", %1 übersprungen").arg(skipped);
    return text;
}

QStringList MergeImportedTunings(const QStringList& target, const QStringList& chosen,
                                 const QString& targetVehicle, const ImportOptions& options,
                                 const std::function<void(qint64, qint64)>& progress) {
    // The three passes over the lines, told as one count (a pass may end short).
    const qint64 all = target.size() + chosen.size();
    const qint64 total = chosen.size() + 2 * all;
    qint64 done = 0;
    const Steps step = [&] {
        if (progress && (++done & 0xff) == 0)
            progress(std::min(done, total), total);
    };
    QStringList lines = target;
    lines.reserve(target.size() + chosen.size());
    for (const QString& line : chosen) {
        step();
        lines.append(ReplaceTuningVehicle(line, targetVehicle));
    }
    const qsizetype m = target.size();
    done = chosen.size() + (options.identical == IdenticalTunings::Keep ? all : 0);
    if (options.identical != IdenticalTunings::Keep)
        lines = handleIdentical(lines, m, options.identical, step);
    done = chosen.size() + all;
    lines = handleClashes(std::move(lines), m, options.clashes, step);
    if (progress)
        progress(total, total);
    return lines;
}

} // namespace vexkor
