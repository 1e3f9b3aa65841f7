#include "tuning_files/tuning_generator.h"

#include "core/date_texts.h"
#include "core/prompter.h"
#include "handling/handling_load.h"
#include "handling/program_state.h"
#include "tuning_files/tuning_store.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace vexkor {
namespace {

// The load's boxes become lines on the error stream; a question is never asked, since a
// fresh state has nothing unsaved.
class ConsolePrompter : public Prompter {
public:
    explicit ConsolePrompter(QTextStream& err) : err_(err) {}
    Button ask(BoxKind kind, const QString& text, Buttons, Button) override {
        err_ << boxTitle(kind) << ": "
             << QString(text).replace(QStringLiteral("\n\r"), QStringLiteral(" ")) << Qt::endl;
        return Button::None;
    }
    void beep() override {}

private:
    QTextStream& err_;
};

QString helpText() {
    return QStringLiteral(
        "Aufruf: vexkor-tunings [--datum=TT.MM.JJJJ] HANDLINGDATEI [PROGRAMMORDNER]\n"
        "\n"
        "Legt im Ordner PROGRAMMORDNER/Tunings für jedes Fahrzeug der Handling-Datei, das\n"
        "noch keine Tuning-Datei hat, die Datei <Fahrzeugname>.vxk an. Sie enthält eine\n"
        "Zeile \"Standard\" mit den Werten des Fahrzeugs, wie sie in der Handling-Datei\n"
        "stehen. Führen Sie das Programm einmal mit der unveränderten handling.cfg Ihres\n"
        "Spiels aus, bevor Sie Werte ändern.\n"
        "\n"
        "Vorhandene Dateien werden nie verändert. Fahrzeugnamen, die kein gültiger\n"
        "Dateiname sind, werden abgelehnt.\n"
        "\n"
        "Ohne PROGRAMMORDNER gilt der Ordner, den auch Vexkor benutzt: der Ordner des\n"
        "Programms, installiert ~/.local/share/Vexkor (oder VEXKOR_PROGRAM_DIR).\n"
        "\n"
        "  --datum=TT.MM.JJJJ  Erstelldatum der Standard-Zeilen (sonst das heutige Datum)\n"
        "  --help              diese Hilfe\n");
}

} // namespace

QString generatedStandardDescription() {
    return QStringLiteral("Werte der Handling-Datei bei der Einrichtung");
}

GeneratedTunings createStandardTunings(const ProgramState& state, const QString& programDir,
                                       const QString& date) {
    GeneratedTunings result;
    if (!QDir(programDir).mkpath(kTuningFolder)) {
        result.failed << QStringLiteral("Der Ordner '%1' kann nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(tuningFolderPath(programDir)));
        return result;
    }
    for (int v = 0; v < state.doc.vehicleCount(); ++v) {
        TuningRow row;
        for (int c = 0; c < kColumnCount; ++c)
            row[static_cast<std::size_t>(c)] = state.GetVehicleValue(v, c);
        const QString& name = row[0];
        const std::optional<QString> path = tuningFilePath(programDir, name);
        if (!path) {
            result.refused << name;
            continue;
        }
        if (QFileInfo(*path).exists() || QFileInfo(*path).isSymLink()) {
            result.skipped << name;
            continue;
        }
        const FileResult written = createTuningFile(
            programDir, name,
            {FormatTuningLine(kStandardTuningName, generatedStandardDescription(), date, row)});
        if (written.ok)
            result.created << name;
        else
            result.failed << written.error;
    }
    return result;
}

int runTuningGenerator(const QStringList& arguments, QTextStream& out, QTextStream& err,
                       const QDateTime& now, const QString& defaultProgramDir) {
    QStringList files;
    QString date = TodayText(now);
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out << helpText();
            return 0;
        }
        if (argument.startsWith(QLatin1String("--datum="))) {
            date = argument.mid(8);
            if (!QDate::fromString(date, QStringLiteral("dd.MM.yyyy")).isValid()) {
                err << "Das Datum '" << date << "' hat nicht die Form TT.MM.JJJJ." << Qt::endl;
                return 2;
            }
            continue;
        }
        if (argument.startsWith(QLatin1String("--"))) {
            err << "Unbekannte Option '" << argument << "'. Hilfe: vexkor-tunings --help"
                << Qt::endl;
            return 2;
        }
        files << argument;
    }
    // The program's own folder may not exist before its first start.
    if (files.size() == 1 && !defaultProgramDir.isEmpty() && QDir().mkpath(defaultProgramDir))
        files << defaultProgramDir;
    if (files.size() != 2) {
        err << helpText();
        return 2;
    }
    const QString handlingFile = QFileInfo(files[0]).absoluteFilePath();
    const QString programDir = QFileInfo(files[1]).absoluteFilePath();
    if (!QFileInfo(programDir).isDir()) {
        err << "Den Programmordner '" << QDir::toNativeSeparators(programDir) << "' gibt es nicht."
            << Qt::endl;
        return 1;
    }

    ProgramState state;
    state.ProgramDir = programDir;
    ConsolePrompter prompter(err);
    if (LoadHandlingFile(state, handlingFile, prompter, LoadFor::CommandLine) !=
        LoadOutcome::Loaded)
        return 1;

    const GeneratedTunings result = createStandardTunings(state, programDir, date);
    for (const QString& name : result.created)
        out << "Angelegt: Tunings/" << name << kTuningSuffix << Qt::endl;
    for (const QString& name : result.skipped)
        out << "Übersprungen (Datei gibt es schon): Tunings/" << name << kTuningSuffix << Qt::endl;
    for (const QString& name : result.refused)
        err << "Abgelehnt: " << unsafeVehicleNameMessage(name) << Qt::endl;
    for (const QString& message : result.failed)
        err << "Fehler: " << QString(message).replace(QStringLiteral("\n\r"), QStringLiteral(" "))
            << Qt::endl;
    out << result.created.size() << " angelegt, " << result.skipped.size() << " übersprungen, "
        << result.refused.size() << " abgelehnt, " << result.failed.size() << " fehlgeschlagen."
        << Qt::endl;
    // A report that could not be written (a full disk, /dev/full) is a failed run: whoever
    // called the tool would otherwise never learn what it did.
    if (out.status() != QTextStream::Ok) {
        err << "Fehler: Der Bericht konnte nicht geschrieben werden." << Qt::endl;
        return 1;
    }
    return result.failed.isEmpty() && result.refused.isEmpty() ? 0 : 1;
}

} // namespace vexkor
