#pragma once

#include "app/app_context.h"

#include <memory>

namespace vexkor {

// Where the program's boxes, file dialogs and clock come from; tests put in their own.
struct StartOptions {
    Prompter* prompter = nullptr;       // null: real message boxes
    FileDialogs* fileDialogs = nullptr; // null: the platform's file dialogs
    Clock clock;                        // empty: the system clock
};

// One running program: its context and its ten windows, alive until it is destroyed.
class Program {
public:
    explicit Program(const StartOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    AppContext& context() { return *context_; }
    TVX& mainWindow() { return *context_->windows.main; }

private:
    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<FileDialogs> ownFileDialogs_;
    std::unique_ptr<AppContext> context_;
};

// Sets the application title, creates the ten windows in their fixed order (the options
// dialog's creation reads the settings and may load the handling file) and shows the main
// window. The current directory at the call is the program directory.
std::unique_ptr<Program> StartProgram(const StartOptions& options = {});

} // namespace vexkor
