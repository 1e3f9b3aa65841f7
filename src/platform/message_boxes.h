#pragma once

#include "core/prompter.h"

class QWidget;

namespace vexkor {

// The real boxes: QMessageBox with German titles and button texts, and the system beep.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    Button ask(BoxKind kind, const QString& text, Buttons buttons, Button preselected) override;
    Button question(BoxKind kind, const QString& text, Buttons buttons, Button escape,
                    Button preselected = Button::None) override;
    void beep() override;

private:
    QWidget* parent_;
};

// The program's texts write a line break as LF CR; a box shows it as one break, and a
// line longer than this is cut off with an ellipsis.
inline constexpr int kMaxBoxLineLength = 300;
QString boxDisplayText(const QString& text);

} // namespace vexkor
