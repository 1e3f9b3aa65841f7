#include "options/U_VX_Optionen.h"

#include "app/app_context.h"
#include "core/line_file.h"
#include "main_window/U_VX.h"
#include "options/settings_lines.h"

#include <QFileInfo>

namespace vexkor {

TVX_Optionen::TVX_Optionen(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Optionen"));
    setWindowTitle(QStringLiteral("Optionen"));
    ctx_.windows.options = this;
    readSettingsAtStart();
}

void TVX_Optionen::readSettingsAtStart() {
    ProgramState& s = ctx_.state;
    const QString iniPath = settingsFilePath(s.ProgramDir);
    const bool sampleExists = sampleHandlingFileExists(s.ProgramDir);
    bool readBack = true;
    if (!QFileInfo::exists(iniPath)) {
        LB_E = defaultSettings(sampleExists);
        const FileResult written = writeLines(iniPath, LB_E);
        ctx_.prompter.information(settingsCreatedMessage());
        if (!written.ok) {
            // Go on with the defaults; the next "OK" tries to write the file again.
            ctx_.prompter.error(written.error);
            readBack = false;
        }
        if (!isOn(LB_E, AutoLoad)) {
            ctx_.prompter.information(handlingFileNotLocatedMessage());
            showDialog();
        }
    }
    if (readBack) {
        const LinesResult read = readLines(iniPath);
        if (!read.ok) {
            ctx_.prompter.error(read.error);
            LB_E = defaultSettings(sampleExists);
        } else {
            // A hand-edited file may be short or hold junk on a flag line: repair it once.
            const RepairedSettings repaired = repairSettings(read.lines, sampleExists);
            LB_E = repaired.lines;
            if (repaired.repaired) {
                const FileResult written = writeLines(iniPath, LB_E);
                ctx_.prompter.information(settingsRepairedMessage());
                if (!written.ok)
                    ctx_.prompter.error(written.error);
            }
        }
    }
    setControlsFromLines();
    if (isOn(LB_E, AutoLoad))
        ctx_.windows.main->BB_LClick();
    if (settingLine(LB_E, TitleAnimation) == QLatin1String("0"))
        ctx_.windows.main->discardTitleAnimation();
    s.OptionsLoaded = true;
}

void TVX_Optionen::setControlsFromLines() {}

void TVX_Optionen::showDialog() {
    NewFileChosen = false;
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
