// vexkor-tunings HANDLINGFILE [PROGRAMFOLDER]: tuning files with a Standard line for every
// vehicle that has none yet.
#include "core/native_file.h"
#include "core/program_folder.h"
#include "tuning_files/tuning_generator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    vexkor::ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    int code =
        vexkor::runTuningGenerator(QCoreApplication::arguments().mid(1), out, err,
                                   QDateTime::currentDateTime(), vexkor::FindProgramFolder().dir);
    // What the stream handed on may still sit in the C library's buffer.
    out.flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (out.status() == QTextStream::Ok)
            err << "Fehler: Der Bericht konnte nicht geschrieben werden." << Qt::endl;
        if (code == 0)
            code = 1;
    }
    return code;
}
