#pragma once

#include <Qt>

class QCloseEvent;
class QWidget;

namespace vexkor {

// A fixed dialog border: a title and a close box, nothing to maximise.
inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Shows a window centred on another (not modal) and brings it to the front.
void showCentredOn(QWidget* window, const QWidget* over);

// For dialogs that are left only through their buttons: a close from the window manager
// (where it still offers a close box) is refused; the program's own hiding is not affected.
void refuseWindowManagerClose(QCloseEvent* event);

} // namespace vexkor
