#include "platform/memo_box.h"

#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

namespace vexkor {

MemoBox::MemoBox(int maxLength, Filter filter, std::function<void()> beep, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength), filter_(std::move(filter)),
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
    // Only the part that came in is filtered: what stood there before stays as it was.
    const qsizetype shorter = std::min(now.size(), last_.size());
    qsizetype prefix = 0;
    while (prefix < shorter && now[prefix] == last_[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           now[now.size() - 1 - suffix] == last_[last_.size() - 1 - suffix])
        ++suffix;
    const QString typed = now.mid(prefix, now.size() - prefix - suffix);
    QString kept = filter_ ? filter_(typed) : typed;
    const qsizetype rest = now.size() - typed.size();
    if (rest + kept.size() > maxLength_) {
        kept.truncate(std::max<qsizetype>(0, maxLength_ - rest));
        if (beep_)
            beep_();
    }
    const QString result = now.left(prefix) + kept + now.right(suffix);
    last_ = result;
    if (result == now)
        return;
    filling_ = true;
    setPlainText(result);
    filling_ = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(prefix + kept.size()));
    setTextCursor(cursor);
    Q_EMIT textChanged();
}

} // namespace vexkor
