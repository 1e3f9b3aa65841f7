#include "platform/input_box.h"

#include <QInputDialog>
#include <QLineEdit>

namespace vexkor {

std::optional<QString> QtInputBox::ask(QWidget* parent, const QString& caption,
                                       const QString& prompt, const QString& proposed) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposed);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace vexkor
