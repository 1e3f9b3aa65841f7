#include "platform/memo_box.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace vexkor {

MemoBox::MemoBox(int maxLength, Filter filter, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength), filter_(std::move(filter)) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::applyFilter);
}

void MemoBox::setText(const QString& text) {
    if (text != toPlainText())
        setPlainText(text);
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoBox::applyFilter() {
    if (filtering_)
        return;
    const QString before = toPlainText();
    QString after = filter_ ? filter_(before) : before;
    if (after.size() > maxLength_)
        after.truncate(maxLength_);
    if (after == before)
        return;
    // Keep the caret where it was, counted from the end, as typing goes on from there.
    const int fromEnd = int(before.size()) - textCursor().position();
    filtering_ = true;
    {
        const QSignalBlocker quiet(this);
        setPlainText(after);
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(int(after.size()) - fromEnd, 0, int(after.size())));
    setTextCursor(cursor);
    filtering_ = false;
    Q_EMIT textChanged();
}

} // namespace vexkor
