#pragma once

#include <QRect>
#include <Qt>

#include <functional>

class QCloseEvent;
class QWidget;

namespace vexkor {

// A fixed dialog border: a title and a close box, nothing to maximise.
inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Shows a window centred on another (not modal), fully inside the screen's available area,
// and brings it to the front.
void showCentredOn(QWidget* window, const QWidget* over);

// The frame moved as little as it takes to lie inside the area; one bigger than the area
// keeps its top left corner in it.
QRect placedInside(const QRect& frame, const QRect& area);

// For dialogs whose way out is "Abbrechen": a close (the window manager's close box, Alt+F4)
// runs `cancel` instead of hiding the dialog behind its back. The program itself only ever
// hides these dialogs.
void closeAsCancel(QCloseEvent* event, const std::function<void()>& cancel);

} // namespace vexkor
