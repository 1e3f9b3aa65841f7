#include "support/started_program.h"

#include "context/app_context.h"
#include "main_window/U_VX.h"
#include "main_window/value_editors.h"

#include <QComboBox>

namespace vexkor::test {

StartedProgram::StartedProgram(const QByteArray& handling, const QList<SettingChange>& settings,
                               const BeforeStart& beforeStart) {
    folder.write(kSampleHandlingFile, handling);
    folder.writeSettings(
        settingsWith(QList<SettingChange>{{TitleAnimation, QStringLiteral("0")}} + settings));
    tp = std::make_unique<TestProgram>(folder);
    if (beforeStart)
        beforeStart(folder, *tp);
    tp->start();
}

QByteArray StartedProgram::vehicles() {
    return fixtureBytes(QStringLiteral("editors/vehicles.cfg"));
}

ValueHistory& StartedProgram::history() {
    return tp->ctx().history;
}

ValueEditors& StartedProgram::editors() {
    return *main().editors();
}

void StartedProgram::buildValuePages() {
    for (int page = 1; page <= 3; ++page)
        editors().ensurePage(page);
}

void StartedProgram::choose(int vehicle) {
    auto* box = child<QComboBox>(main(), "CB_A");
    box->setCurrentIndex(vehicle);
    Q_EMIT box->activated(box->currentIndex());
}

} // namespace vexkor::test
