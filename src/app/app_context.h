#pragma once

#include "core/date_texts.h"
#include "core/prompter.h"
#include "handling/program_state.h"
#include "platform/file_dialogs.h"

namespace vexkor {

class TVX;
class TVX_Optionen;
class TVX_Speichern;
class TVX_Abgleichen;
class TVX_Quicktuning;
class TVX_Import;
class TVX_Export;
class TVX_Informationen;
class TVX_Standard;
class TVX_Vergleichen;

// The windows, filled in as they are created; one that does not exist yet is null.
struct Windows {
    TVX* main = nullptr;
    TVX_Optionen* options = nullptr;
    TVX_Speichern* save = nullptr;
    TVX_Abgleichen* reconcile = nullptr;
    TVX_Quicktuning* quicktuning = nullptr;
    TVX_Import* importWindow = nullptr;
    TVX_Export* exportWindow = nullptr;
    TVX_Informationen* about = nullptr;
    TVX_Standard* standard = nullptr;
    TVX_Vergleichen* compare = nullptr;
};

// What one run of the program shares: its state, the document, the seams to the desktop
// and the windows. Tests build their own.
struct AppContext {
    AppContext(Prompter& p, FileDialogs& d, Clock c = systemClock())
        : prompter(p), fileDialogs(d), clock(std::move(c)) {}
    ProgramState state;
    Prompter& prompter;
    FileDialogs& fileDialogs;
    Clock clock;
    Windows windows;
};

} // namespace vexkor
