#include "platform/window_placement.h"

#include <QCloseEvent>
#include <QWidget>

namespace vexkor {
namespace {

void centreOn(QWidget* window, const QWidget* over) {
    window->move(window->pos() + over->frameGeometry().center() - window->frameGeometry().center());
}

} // namespace

void showCentredOn(QWidget* window, const QWidget* over) {
    if (over)
        centreOn(window, over);
    window->show();
    // The frame is known only once the window is on screen.
    if (over)
        centreOn(window, over);
    window->raise();
    window->activateWindow();
}

void refuseWindowManagerClose(QCloseEvent* event) {
    if (event->spontaneous())
        event->ignore();
}

} // namespace vexkor
