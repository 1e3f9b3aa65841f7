#include "saving/save_logic.h"

namespace vexkor {

SaveOutcome SaveFromMainWindow(ProgramState&, const QStringList&, Prompter&, const Clock&) {
    return SaveOutcome::Stopped;
}

SaveOutcome SaveFromDialog(ProgramState&, const SaveDialogChoices&, Prompter&, const Clock&) {
    return SaveOutcome::Stopped;
}

FileResult CleanUpCopies(ProgramState&) {
    return {};
}

} // namespace vexkor
