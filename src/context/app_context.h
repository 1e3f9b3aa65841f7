#pragma once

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

// What one run of the program owns besides its windows: its state, the settings, the
// document's events and history, the seams to the desktop and the clock. The program start
// hands each window the pieces it uses; no window sees this whole. Tests build their own.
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
};

} // namespace vexkor
