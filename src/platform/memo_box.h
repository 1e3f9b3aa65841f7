#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace vexkor {

// A one-paragraph memo: Enter adds no line break, the text never grows beyond its maximum
// length, and every change, typed, pasted or set by the program, passes through a filter
// (which beeps for what it removes).
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using Filter = std::function<QString(const QString&)>;
    MemoBox(int maxLength, Filter filter, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    int maxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFilter();
    int maxLength_;
    Filter filter_;
    bool filtering_ = false;
};

} // namespace vexkor
