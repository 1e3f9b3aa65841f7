#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace vexkor {

// A one-paragraph memo: Enter adds no line break, and what the user types or pastes passes
// through a filter (which beeps for what it removes) and never makes the text longer than
// its maximum (with a beep). A text the program sets is shown as it is: showing changes nothing.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using Filter = std::function<QString(const QString&)>;
    // `beep` sounds when typing runs into the maximum length.
    MemoBox(int maxLength, Filter filter, std::function<void()> beep, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    int maxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFilter();
    int maxLength_;
    Filter filter_;
    std::function<void()> beep_;
    QString last_;
    bool filling_ = false;
};

} // namespace vexkor
