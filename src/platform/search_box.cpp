#include "platform/search_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QValidator>

namespace vexkor {
namespace {

// Upper-case entry: what is typed or pasted becomes capitals as it comes in.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

SearchBox::SearchBox(const QString& placeholder, QWidget* parent)
    : QLineEdit(parent), placeholder_(placeholder) {
    showPlaceholder();
}

void SearchBox::showPlaceholder() {
    upperCase_ = false;
    setValidator(nullptr);
    setPlaceholderLook(true);
    setText(placeholder_);
}

void SearchBox::followPlaceholderRules() {
    connect(this, &SearchBox::clicked, this, &SearchBox::startTyping);
    connect(this, &SearchBox::doubleClicked, this, &QLineEdit::clear);
    connect(this, &SearchBox::left, this, [this] {
        if (text().isEmpty())
            showPlaceholder();
    });
}

bool SearchBox::showsPlaceholder() const {
    return text() == placeholder_;
}

void SearchBox::startTyping() {
    if (text() != placeholder_)
        return;
    // Not undoable: the placeholder was never typed.
    setText(QString());
    upperCase_ = true;
    setValidator(upperCase());
    setPlaceholderLook(false);
}

void SearchBox::setPlaceholderLook(bool on) {
    // The colours come from the application's palette, never from this box's own: that
    // holds the colour set last, and the grey would turn black after the first click.
    const QPalette normal = QApplication::palette(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, on ? normal.color(QPalette::Disabled, QPalette::Text)
                                    : normal.color(QPalette::Active, QPalette::Text));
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

void SearchBox::keyPressEvent(QKeyEvent* event) {
    // Typed capitals pass the validator unchanged; a text it had to change would be set
    // anew, and that forgets what undo could take back.
    const QString typed = event->text();
    const QString upper = typed.toUpper();
    if (upperCase_ && upper != typed) {
        QKeyEvent capital(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), upper,
                          event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&capital);
        event->setAccepted(capital.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SearchBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only leaving for another control of this window counts: switching to another
    // program or opening the context menu with a right-click is no leaving.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    if (next && next != this && next->window() == window())
        Q_EMIT left();
}

const QValidator* SearchBox::upperCase() {
    if (!upperCaseValidator_)
        upperCaseValidator_ = new UpperCase(this);
    return upperCaseValidator_;
}

} // namespace vexkor
