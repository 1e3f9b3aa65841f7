#pragma once

#include "context/window_interfaces.h"
#include "core/date_texts.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "platform/file_dialogs.h"
#include "platform/input_box.h"
#include "tuning_files/tuning_store.h"

namespace vexkor {

class TuningManagerApi;

// The windows as the others may reach them, filled in as they are created; one that does
// not exist yet is null.
struct Windows {
    MainWindowApi* main = nullptr;
    ToolWindowApi* options = nullptr;
    ToolWindowApi* save = nullptr;
    ToolWindowApi* reconcile = nullptr;
    ToolWindowApi* quicktuning = nullptr;
    TuningManagerApi* tuningManager = nullptr; // the same window as quicktuning
    ToolWindowApi* importWindow = nullptr;
    ToolWindowApi* exportWindow = nullptr;
    ToolWindowApi* about = nullptr;
    ToolWindowApi* standard = nullptr;
    ToolWindowApi* compare = nullptr;
    ToolWindowApi* changes = nullptr; // "Änderungen"
};

// What one run of the program shares: its state, the settings, the document, the seams to
// the desktop and the windows. Tests build their own.
struct AppContext {
    AppContext(Prompter& p, FileDialogs& d, InputBox& i, Clock c = systemClock())
        : prompter(p), fileDialogs(d), inputBox(i), clock(std::move(c)) {
        state.events = &events;
        state.history = &history;
    }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    ProgramState state;
    Settings settings;
    DocumentEvents events;
    // Every write of a tuning file is told here, so each window's copy follows.
    TuningFileEvents tuningFiles;
    ValueHistory history{state};
    Prompter& prompter;
    FileDialogs& fileDialogs;
    InputBox& inputBox;
    Clock clock;
    Windows windows;

    // The main window as a parent or anchor for the others; null before it exists.
    QWidget* mainWidget() const { return windows.main ? windows.main->widget() : nullptr; }
};

} // namespace vexkor
