// vexkor-tunings HANDLINGFILE [PROGRAMFOLDER]: tuning files with a Standard line for every
// vehicle that has none yet.
#include "core/program_folder.h"
#include "tuning_files/tuning_generator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return vexkor::runTuningGenerator(QCoreApplication::arguments().mid(1), out, err,
                                      QDateTime::currentDateTime(),
                                      vexkor::FindProgramFolder().dir);
}
