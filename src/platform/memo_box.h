#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace vexkor {

// A one-paragraph memo for a tuning description: Enter adds no line break, and what the user
// types or pastes passes the typed-text filter of its alphabet and maximum length
// (FilterTypedText), with one beep for whatever it removes. A text the program sets is shown
// as it is: showing changes nothing.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MemoBox(int maxLength, QString alphabet, std::function<void()> beep, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    int maxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFilter();
    int maxLength_;
    QString alphabet_;
    std::function<void()> beep_;
    QString last_;
    bool filling_ = false;
};

} // namespace vexkor
