#pragma once

#include <QString>
#include <QStringList>

namespace vexkor {

// What the program was asked for on its command line (without the options Qt takes itself).
struct CommandLine {
    bool help = false;
    bool version = false;
    QString file;  // the handling file to open for this run; empty: the automatic load
    QString error; // a German text for the terminal; empty: nothing wrong
};

// arguments[0] is the program's own name. A "--" ends the options, so a file called
// "-x.cfg" can still be named.
CommandLine parseCommandLine(const QStringList& arguments);

QString commandLineHelpText(const QString& programName);
QString commandLineVersionText();

} // namespace vexkor
