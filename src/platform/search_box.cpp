#include "platform/search_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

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
    placeholderLook_ = on;
    applyLook();
}

void SearchBox::applyLook() {
    // The colours come from the application's palette, never from this box's own: that
    // holds the colour set last, and the grey would turn black after the first click.
    const QPalette normal = QApplication::palette(this);
    QColor text = normal.color(QPalette::Active, QPalette::Text);
    if (drawsSlanted())
        text = Qt::transparent;
    else if (placeholderLook_)
        text = normal.color(QPalette::Disabled, QPalette::Text);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
    QFont f = font();
    f.setItalic(placeholderLook_ && !drawsSlanted());
    setFont(f);
}

void SearchBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!drawsSlanted())
        return;
    // Where the line edit lays out its one line of text.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(text()).height(), metrics.height());
    const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    constexpr int kTextMargin = 2;
    // The slant of the italics of the faces the program uses, about 12 degrees.
    constexpr qreal kSlant = 0.21;
    QPainter painter(this);
    painter.setClipRect(contents);
    painter.setPen(QApplication::palette(this).color(QPalette::Disabled, QPalette::Text));
    painter.translate(contents.x() + kTextMargin, top + metrics.ascent());
    painter.shear(-kSlant, 0);
    painter.drawText(0, 0, text());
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

void SearchBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (placeholderLook_)
        applyLook();
}

void SearchBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (placeholderLook_)
        applyLook();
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
