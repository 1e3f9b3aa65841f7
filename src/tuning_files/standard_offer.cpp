#include "tuning_files/standard_offer.h"

#include "core/line_view.h"
#include "core/path_ops.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"
#include "tuning_files/tuning_generator.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vexkor {
namespace {

QString declinedPath(const QString& programDir) {
    return QDir(programDir).filePath(kDeclinedStandardsFileName);
}

// The same file however it was named: cleaned, and with links resolved where it exists.
QString fileKey(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

QStringList declinedFiles(const QString& programDir) {
    const QString path = declinedPath(programDir);
    if (!QFileInfo(path).isFile())
        return {};
    ReadLimit limit;
    limit.bytes = 1024 * 1024;
    const LinesResult read = readLines(path, limit);
    return read.ok ? read.lines : QStringList();
}

} // namespace

QString offerStandardTuningsQuestion() {
    return QStringLiteral("Für die Fahrzeuge dieser Handling-Datei gibt es noch keine Tunings. "
                          "Sollen jetzt Standard-Tunings mit den Werten der Datei angelegt "
                          "werden?");
}

// A look at the first vehicles' files finds a folder that has tunings at once; else one
// listing of the folder rather than a look per vehicle: a file of 500,000 vehicles would cost
// as many questions to the file system, seconds on every load. A folder or a broken link under
// a tuning file's name counts as there, as it does for the files' own writers.
bool noVehicleHasTuningFile(const ProgramState& state) {
    constexpr int kLookedAtFirst = 8;
    const int vehicles = state.doc.vehicleCount();
    bool any = false;
    for (int v = 0; v < std::min(vehicles, kLookedAtFirst); ++v) {
        const std::optional<QString> path =
            tuningFilePath(state.ProgramDir(), state.GetVehicleValue(v, ColName));
        if (!path)
            continue;
        any = true;
        if (const QFileInfo file(*path); file.exists() || file.isSymLink())
            return false;
    }
    if (vehicles <= kLookedAtFirst)
        return any;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    constexpr Qt::CaseSensitivity kNames = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kNames = Qt::CaseSensitive;
#endif
    const auto key = [](const QString& name) {
        return kNames == Qt::CaseInsensitive ? name.toCaseFolded() : name;
    };
    // The names without the suffix, as UTF-8 keys: a vehicle's ASCII name is looked up as the
    // document holds it, without a text made for it.
    std::deque<std::string> keys;
    std::unordered_set<std::string_view> present;
    const QStringList names =
        QDir(tuningFolderPath(state.ProgramDir()))
            .entryList({QLatin1Char('*') + kTuningSuffix},
                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::NoSort);
    for (const QString& name : names) {
        if (name.endsWith(kTuningSuffix, kNames))
            present.insert(
                keys.emplace_back(key(name.chopped(kTuningSuffix.size())).toStdString()));
    }
    std::deque<std::string> made;
    for (int v = kLookedAtFirst; v < vehicles && !present.empty(); ++v) {
        const LineView held = state.doc.textView(v, ColName);
        made.clear();
        // A point is shown, and named, as a comma: that name is made as the file names it.
        const std::string_view name =
            kNames == Qt::CaseSensitive && !held.contains(u".")
                ? textKey(held, made)
                : made.emplace_back(key(state.GetVehicleValue(v, ColName)).toStdString());
        if (present.contains(name) && isPlainFileName(state.GetVehicleValue(v, ColName)))
            return false;
    }
    // Something to offer: one vehicle whose name can name a file is enough.
    for (int v = kLookedAtFirst; v < vehicles && !any; ++v)
        any = isPlainFileName(state.GetVehicleValue(v, ColName));
    return any;
}

bool standardTuningsDeclined(const QString& programDir, const QString& handlingFile) {
    const QString key = fileKey(handlingFile);
    for (const QString& line : declinedFiles(programDir)) {
        if (fileKey(line) == key)
            return true;
    }
    return false;
}

FileResult declineStandardTunings(const QString& programDir, const QString& handlingFile) {
    const QString path = declinedPath(programDir);
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(5000))
        return {false, cannotWriteMessage(path, QStringLiteral("Die Datei ist gesperrt."))};
    QStringList lines = declinedFiles(programDir);
    lines.append(fileKey(handlingFile));
    return writeLines(path, lines, writtenFrom(programDir));
}

void offerStandardTunings(const ProgramState& state, Prompter& prompter, const QString& date) {
    if (!state.FileLoaded() || state.Modified())
        return;
    const QString handlingFile = resolvePath(state.HandlingPath(), state.ProgramDir());
    // The small list of declined files first: it spares the look at the tunings on most loads.
    if (standardTuningsDeclined(state.ProgramDir(), handlingFile) || !noVehicleHasTuningFile(state))
        return;
    if (prompter.question(BoxKind::Confirmation, offerStandardTuningsQuestion(),
                          Button::Yes | Button::No, Button::No, Button::Yes) != Button::Yes) {
        if (const FileResult kept = declineStandardTunings(state.ProgramDir(), handlingFile);
            !kept.ok)
            prompter.error(kept.error);
        return;
    }
    const GeneratedTunings made = createStandardTunings(state, state.ProgramDir(), date);
    QStringList problems;
    for (const QString& name : made.refused)
        problems.append(unsafeVehicleNameMessage(name));
    problems += made.failed;
    if (!problems.isEmpty())
        prompter.error(QStringLiteral("%1 Standard-Tunings wurden angelegt, diese nicht:\n\r")
                           .arg(made.created.size()) +
                       problems.join(QStringLiteral("\n\r")));
}

} // namespace vexkor
