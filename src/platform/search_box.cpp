#include "platform/search_box.h"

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

bool SearchBox::showsPlaceholder() const {
    return text() == placeholder_;
}

void SearchBox::startTyping() {
    if (text() != placeholder_)
        return;
    clear();
    upperCase_ = true;
    setValidator(upperCase());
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

const QValidator* SearchBox::upperCase() {
    if (!upperCaseValidator_)
        upperCaseValidator_ = new UpperCase(this);
    return upperCaseValidator_;
}

} // namespace vexkor
