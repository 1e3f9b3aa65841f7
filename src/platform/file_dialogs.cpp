#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

namespace vexkor {

std::optional<QString> QtFileDialogs::openFile(QWidget* parent, const FileDialogRequest& request) {
    return run(parent, request, true);
}

std::optional<QString> QtFileDialogs::saveFile(QWidget* parent, const FileDialogRequest& request) {
    return run(parent, request, false);
}

std::optional<QString> QtFileDialogs::run(QWidget* parent, const FileDialogRequest& request,
                                          bool open) {
    // The dialog may change the process's folder; every caller relies on it staying put.
    const QString currentBefore = QDir::currentPath();
    QFileDialog dialog(parent, request.title, request.startFolder, request.filter);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && request.mustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog, nonNative_);
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.hidePattern);
    // Whoever saves asks its own replace question, after it has added its extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    std::optional<QString> chosen;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    QDir::setCurrent(currentBefore);
    return chosen;
}

} // namespace vexkor
