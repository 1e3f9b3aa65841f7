#include "platform/search_box.h"

#include <QKeyEvent>
#include <QPalette>

namespace vexkor {

SearchBox::SearchBox(const QString& placeholder, QWidget* parent)
    : QLineEdit(parent), placeholder_(placeholder) {
    showPlaceholder();
}

void SearchBox::showPlaceholder() {
    upperCase_ = false;
    setPlaceholderLook(true);
    setText(placeholder_);
}

bool SearchBox::showsPlaceholder() const {
    return text() == placeholder_;
}

void SearchBox::startTyping() {
    if (text() != placeholder_)
        return;
    clear();
    upperCase_ = true;
    setPlaceholderLook(false);
}

void SearchBox::setPlaceholderLook(bool on) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, on ? pal.color(QPalette::Disabled, QPalette::Text)
                                    : QPalette().color(QPalette::Active, QPalette::Text));
    setPalette(pal);
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

void SearchBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    Q_EMIT clicked();
}

void SearchBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}

void SearchBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Q_EMIT left();
}

void SearchBox::keyPressEvent(QKeyEvent* event) {
    // Upper-case entry: typed letters become capitals as they are typed.
    if (upperCase_ && !event->text().isEmpty() && event->text() != event->text().toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vexkor
