#include "app/P_VX.h"
#include "app/distribution_loader.h"
#include "core/command_line.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

void printLine(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// VEXKOR_QUIT_AFTER_START=1 checks an installation without a user: every box the start
// shows is printed and closed as with Escape, then the program folder and the loaded file
// are printed and the program ends.
void closeBoxesAsTheyOpen() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            printLine(QStringLiteral("Meldung: ") + box->text());
            box->reject();
        }
    });
    timer->start(20);
}

void printStart(vexkor::Program& program) {
    const vexkor::ProgramState& s = program.context().state;
    printLine(QStringLiteral("Programmordner: ") + QDir::toNativeSeparators(s.ProgramDir()));
    printLine(QStringLiteral("Handlingdatei: %1 (%2 Fahrzeuge)")
                  .arg(s.HandlingPath().isEmpty() ? QStringLiteral("-") : s.HandlingPath())
                  .arg(s.doc.vehicleCount()));
    printLine(QStringLiteral("Diagrammmodul: ") + vexkor::DistributionLoader::moduleCheck());
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is judged before the application exists: help, version and a
    // mistake need no display.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    const vexkor::CommandLine asked = vexkor::parseCommandLine(raw);
    if (asked.help || asked.version) {
        const QString name =
            raw.isEmpty() ? QStringLiteral("vexkor") : QFileInfo(raw.constFirst()).fileName();
        std::fputs(qPrintable(asked.help ? vexkor::commandLineHelpText(name)
                                         : vexkor::commandLineVersionText()),
                   stdout);
        return 0;
    }
    if (!asked.error.isEmpty()) {
        std::fputs(qPrintable(asked.error + QStringLiteral("\nAufruf: vexkor [HANDLING-DATEI]; "
                                                           "mehr mit --help\n")),
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const bool quitAfterStart = qEnvironmentVariableIntValue("VEXKOR_QUIT_AFTER_START") == 1;
    if (quitAfterStart)
        closeBoxesAsTheyOpen();
    const auto program = vexkor::StartProgram();
    if (quitAfterStart) {
        QApplication::processEvents();
        printStart(*program);
        vexkor::leaveProcess(0);
        return 0;
    }
    const int code = QApplication::exec();
    vexkor::leaveProcess(code);
    return code;
}
