#pragma once

#include "core/prompter.h"
#include "platform/file_dialogs.h"

// Benchmarks measure the work, not a person clicking: every box says OK, no dialog opens.
class SilentPrompter : public vexkor::Prompter {
public:
    vexkor::Button ask(vexkor::BoxKind, const QString&, vexkor::Buttons, vexkor::Button) override {
        return vexkor::Button::Ok;
    }
    void beep() override {}
};

class NoDialogs : public vexkor::FileDialogs {
public:
    std::optional<QString> openFile(QWidget*, const vexkor::FileDialogRequest&) override {
        return {};
    }
    std::optional<QString> saveFile(QWidget*, const vexkor::FileDialogRequest&) override {
        return {};
    }
};
