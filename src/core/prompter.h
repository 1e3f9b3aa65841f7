#pragma once

#include <QFlags>
#include <QString>

namespace vexkor {

enum class BoxKind { Error, Warning, Information, Confirmation };

enum class Button {
    None = 0,
    Ok = 0x1,
    Yes = 0x2,
    No = 0x4,
    Cancel = 0x8, // "Abbrechen"
    Abort = 0x10, // "Abbruch"
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// Every box and beep of the program goes through here, so logic can ask without widgets
// and tests can answer without a screen.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Returns the button chosen, or Button::None when the box was closed without one.
    virtual Button ask(BoxKind kind, const QString& text, Buttons buttons,
                       Button preselected = Button::None) = 0;
    // A question of several buttons. Escape and the title bar's close give `escape`, the
    // answer that changes nothing, as if that button had been pressed.
    virtual Button question(BoxKind kind, const QString& text, Buttons buttons, Button escape,
                            Button preselected = Button::None) {
        const Button answer = ask(kind, text, buttons, preselected);
        return answer == Button::None ? escape : answer;
    }
    virtual void beep() = 0;

    void error(const QString& text) { ask(BoxKind::Error, text, Button::Ok); }
    void warning(const QString& text) { ask(BoxKind::Warning, text, Button::Ok); }
    void information(const QString& text) { ask(BoxKind::Information, text, Button::Ok); }
};

QString boxTitle(BoxKind kind);
QString buttonText(Button button);

} // namespace vexkor
