#pragma once

#include <QLineEdit>

class QValidator;

namespace vexkor {

// A search box with a grey italic placeholder that is real text: a click on it empties
// the box and switches typing to capitals, a double-click empties the box, leaving it
// empty brings the placeholder back. Without the focus the placeholder is the box's own face
// drawn slanted, as a face without italics is; only a box that takes the focus with it loads
// the italic face, for the cursor and a selection to fit.
class SearchBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchBox(const QString& placeholder, QWidget* parent = nullptr);

    void showPlaceholder();
    bool showsPlaceholder() const;
    // The placeholder's grey italics, until a click starts the typing.
    bool placeholderLook() const { return placeholderLook_; }
    // Click, double-click and leaving act by the rules above, for windows that have no
    // handlers of their own for them.
    void followPlaceholderRules();
    bool upperCaseEntry() const { return upperCase_; }

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    // The click rule: placeholder -> empty box with capitals in normal colour.
    void startTyping();

private:
    void setPlaceholderLook(bool on);
    // Colour and face for the look and the focus.
    void applyLook();
    bool drawsSlanted() const { return placeholderLook_ && !hasFocus(); }
    const QValidator* upperCase();
    QValidator* upperCaseValidator_ = nullptr;
    QString placeholder_;
    bool upperCase_ = false;
    bool placeholderLook_ = false;
};

} // namespace vexkor
