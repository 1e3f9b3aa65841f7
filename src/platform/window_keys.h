#pragma once

#include <QList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace vexkor {

// The focusable controls of a window in reading order: rows from top to bottom, each row
// from left to right; a panel or group box is read as a whole where it stands.
QList<QWidget*> readingOrder(QWidget* window);

// Tab follows the reading order.
void useReadingOrder(QWidget* window);

// Every push button without a mnemonic gets one that no other button of its window has:
// the first letter of a word where it is free, else the next free letter of the caption.
void giveMnemonics(QWidget* window);

// The caption as the user reads it, without the mnemonic mark.
QString withoutMnemonic(const QString& caption);

// The keys of a dialog for a window that is a plain widget with dialog flags: Enter presses
// the focused push button or else the default button (none: nothing happens), Escape runs
// cancel. Keys a control keeps for itself, such as Enter in a multi-line box, stay there.
// Each showing renews the reading order and the mnemonics, as the controls may be new.
void useDialogKeys(QWidget* window, std::function<QAbstractButton*()> defaultButton,
                   std::function<void()> cancel);

} // namespace vexkor
