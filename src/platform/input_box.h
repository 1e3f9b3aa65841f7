#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vexkor {

// The modal input box behind a seam, so tests can answer it.
class InputBox {
public:
    virtual ~InputBox() = default;
    // The confirmed text, or nothing when the user cancels.
    virtual std::optional<QString> ask(QWidget* parent, const QString& caption,
                                       const QString& prompt, const QString& proposed) = 0;
};

class QtInputBox : public InputBox {
public:
    std::optional<QString> ask(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& proposed) override;
};

} // namespace vexkor
