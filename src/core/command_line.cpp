#include "core/command_line.h"

namespace vexkor {
namespace {

// Qt's own options, which QApplication takes out of the arguments: here they are only
// stepped over, so the command line can be judged before there is an application.
// Returns how many values follow the option, or -1 for no option of Qt's.
int qtOptionValues(QString name) {
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 1);
    static const QStringList withValue = {QStringLiteral("-platform"),
                                          QStringLiteral("-platformpluginpath"),
                                          QStringLiteral("-platformtheme"),
                                          QStringLiteral("-plugin"),
                                          QStringLiteral("-qwindowgeometry"),
                                          QStringLiteral("-qwindowicon"),
                                          QStringLiteral("-qwindowtitle"),
                                          QStringLiteral("-session"),
                                          QStringLiteral("-style"),
                                          QStringLiteral("-stylesheet"),
                                          QStringLiteral("-display"),
                                          QStringLiteral("-geometry"),
                                          QStringLiteral("-title"),
                                          QStringLiteral("-name"),
                                          QStringLiteral("-visual"),
                                          QStringLiteral("-qmljsdebugger"),
                                          QStringLiteral("-fn"),
                                          QStringLiteral("-font"),
                                          QStringLiteral("-bg"),
                                          QStringLiteral("-fg"),
                                          QStringLiteral("-btn"),
                                          QStringLiteral("-im"),
                                          QStringLiteral("-inputstyle"),
                                          QStringLiteral("-ncols"),
                                          QStringLiteral("-cmap")};
    static const QStringList flags = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-nograb"),  QStringLiteral("-dograb"),
                                      QStringLiteral("-sync"),    QStringLiteral("-testability")};
    // "-style=fusion" carries its value.
    const QString bare = name.section(QLatin1Char('='), 0, 0);
    if (withValue.contains(bare))
        return bare == name ? 1 : 0;
    return flags.contains(name) ? 0 : -1;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
                result.help = true;
            else if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
                result.version = true;
            else if (const int values = qtOptionValues(argument); values >= 0)
                i += values;
            else if (result.error.isEmpty())
                result.error = QStringLiteral("Unbekannte Option '%1'.").arg(argument);
            continue;
        }
        if (result.file.isEmpty())
            result.file = argument;
        else if (result.error.isEmpty())
            result.error = QStringLiteral("Es kann nur eine Handling-Datei geöffnet werden, "
                                          "nicht auch '%1'.")
                               .arg(argument);
    }
    return result;
}

QString commandLineHelpText(const QString& programName) {
    return QStringLiteral(
               "Aufruf: %1 [HANDLING-DATEI]\n"
               "Bearbeitet die Fahrzeugwerte der handling.cfg von GTA: San Andreas.\n"
               "\n"
               "Ohne HANDLING-DATEI wird die Datei geladen, die unter Optionen eingestellt ist\n"
               "(wenn dort \"Beim Start automatisch laden\" gewählt ist). Eine angegebene Datei\n"
               "wird nur für diesen Programmlauf geöffnet; die Einstellung bleibt, wie sie ist.\n"
               "Ihr Name muss auf \"handling.cfg\" enden.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help     diese Hilfe anzeigen und beenden\n"
               "  -v, --version  die Versionsnummer anzeigen und beenden\n"
               "  --             was folgt, ist ein Dateiname, auch wenn es mit - beginnt\n")
        .arg(programName);
}

QString commandLineVersionText() {
    return QStringLiteral("Vexkor %1\n").arg(QStringLiteral(VEXKOR_VERSION));
}

} // namespace vexkor
