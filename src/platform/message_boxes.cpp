#include "platform/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace vexkor {

QString boxDisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    // A value out of a file that is no handling file can be a megabyte long; wrapping it
    // would keep the box from opening for many seconds.
    QStringList lines = shown.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.size() > kMaxBoxLineLength)
            line = line.left(kMaxBoxLineLength) + QChar(0x2026);
    }
    return lines.join(QLatin1Char('\n'));
}

Button QtPrompter::ask(BoxKind kind, const QString& text, Buttons buttons, Button preselected) {
    QMessageBox box(parent_ ? parent_ : QApplication::activeWindow());
    box.setWindowTitle(boxTitle(kind));
    box.setText(boxDisplayText(text));
    switch (kind) {
    case BoxKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    std::map<QAbstractButton*, Button> answers;
    for (Button b : {Button::Yes, Button::No, Button::Ok, Button::Cancel, Button::Abort}) {
        if (!buttons.testFlag(b))
            continue;
        const auto role = (b == Button::No || b == Button::Cancel || b == Button::Abort)
                              ? QMessageBox::RejectRole
                              : QMessageBox::AcceptRole;
        QPushButton* pushButton = box.addButton(buttonText(b), role);
        answers[pushButton] = b;
        if (b == preselected)
            box.setDefaultButton(pushButton);
    }
    box.exec();
    const auto it = answers.find(box.clickedButton());
    return it == answers.end() ? Button::None : it->second;
}

void QtPrompter::beep() {
    QApplication::beep();
}

} // namespace vexkor
