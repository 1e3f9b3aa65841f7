#pragma once

class QWidget;

namespace vexkor {

class ValueHistory;

// Ctrl+Z undoes the last value change, Ctrl+Y and Ctrl+Shift+Z redo it, anywhere in the
// window but in a text box that is no value editor (a search, a name, a description):
// there they undo and redo its typed text.
void addUndoKeys(QWidget* window, ValueHistory& history);
// A text box takes these keys for its own text otherwise; a value field leaves them to the
// window, so that undo goes by whole steps of the value table.
void passUndoKeys(QWidget* box);

} // namespace vexkor
