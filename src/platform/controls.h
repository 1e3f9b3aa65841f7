#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QButtonGroup;
class QColor;
class QAbstractItemView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vexkor {

// The program's window font, Tahoma 8 pt (a face of its width where it is missing).
QFont programFont();
void useProgramFont(QWidget* window);
// The same as the application's font, for what has no window of the program's own: message
// boxes, file dialogs, and the first layout every edit box makes before it takes its
// window's font. A start then loads no face of the desktop's default font at all.
void useProgramFontEverywhere();
// The same with a background colour of its own.
void useProgramLook(QWidget* window, const QColor& background);

// A captioned control with its object name and place; the windows are laid out by hand.
template <typename T>
T* makeControl(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
    auto* control = new T(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// A button with its small picture beside the caption.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& icon, const QRect& geometry);

// Two radio buttons that exclude each other, apart from the other radio buttons around.
QButtonGroup* makeGroup(QWidget* parent, QRadioButton* first, QRadioButton* second);

// The row of the one selected entry of a single-selection list, or -1. A click on the empty
// part of a list, or Ctrl+click on the selected entry, leaves no selection but keeps the
// current row: what the buttons act on must be what the user sees selected.
int selectedRow(const QAbstractItemView* list);

} // namespace vexkor
