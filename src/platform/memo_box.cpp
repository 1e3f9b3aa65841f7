#include "platform/memo_box.h"

#include "core/typed_text.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace vexkor {

MemoBox::MemoBox(int maxLength, QString alphabet, std::function<void()> beep, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength), alphabet_(std::move(alphabet)),
      beep_(std::move(beep)) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::applyFilter);
}

void MemoBox::setText(const QString& text) {
    if (text == toPlainText())
        return;
    filling_ = true;
    setPlainText(text);
    filling_ = false;
    last_ = text;
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoBox::applyFilter() {
    if (filling_)
        return;
    const QString now = toPlainText();
    const TypedText typed = FilterTypedText(last_, now, maxLength_, alphabet_);
    last_ = typed.text;
    if (typed.beep && beep_)
        beep_();
    if (typed.text == now)
        return;
    filling_ = true;
    setPlainText(typed.text);
    filling_ = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(typed.caret);
    setTextCursor(cursor);
    Q_EMIT textChanged();
}

} // namespace vexkor
