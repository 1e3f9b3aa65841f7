#pragma once

#include "core/settings_lines.h"
#include "support/test_helpers.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace vexkor {
class ValueEditors;
class ValueHistory;
} // namespace vexkor

namespace vexkor::test {

// The program started in a program folder of its own, with scripted boxes and dialogs, on
// data/handling.cfg with the given bytes and optionen.ini the defaults without the title
// animation, then the given settings. beforeStart runs after the folder is written and before
// the start: more files, boxes the start may show.
struct StartedProgram {
    using BeforeStart = std::function<void(ProgramFolder&, TestProgram&)>;
    explicit StartedProgram(const QByteArray& handling = vehicles(),
                            const QList<SettingChange>& settings = {},
                            const BeforeStart& beforeStart = {});
    // editors/vehicles.cfg: ALPHA, BRAVO, CHARLIE
    static QByteArray vehicles();
    ProgramFolder folder;
    std::unique_ptr<TestProgram> tp;

    ProgramState& state() { return tp->ctx().state; }
    ValueHistory& history();
    TVX& main() { return tp->main(); }
    ValueEditors& editors();
    // The three value pages built as their first showing builds them.
    void buildValuePages();
    // The user chooses vehicle v in the vehicle box.
    void choose(int vehicle);
};

} // namespace vexkor::test
