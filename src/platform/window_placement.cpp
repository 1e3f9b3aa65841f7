#include "platform/window_placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vexkor {
namespace {

// Moves the window's frame by `offset`, then back inside the available area of the screen
// it lands on: a window centred on one near the screen's edge must not hang over it.
void placeFrame(QWidget* window, const QPoint& offset) {
    QRect frame = window->frameGeometry().translated(offset);
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        frame.moveTopLeft(placedInside(frame, screen->availableGeometry()).topLeft());
    window->move(window->pos() + frame.topLeft() - window->frameGeometry().topLeft());
}

void centreOn(QWidget* window, const QWidget* over) {
    placeFrame(window,
               over ? over->frameGeometry().center() - window->frameGeometry().center() : QPoint());
}

} // namespace

QRect placedInside(const QRect& frame, const QRect& area) {
    QRect placed = frame;
    // Too big for the area: its top left corner, where the title bar stays reachable.
    placed.moveLeft(
        std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    placed.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return placed;
}

void showCentredOn(QWidget* window, const QWidget* over) {
    centreOn(window, over);
    window->show();
    // The frame is known only once the window is on screen.
    centreOn(window, over);
    window->raise();
    window->activateWindow();
}

void closeAsCancel(QCloseEvent* event, const std::function<void()>& cancel) {
    event->ignore();
    cancel();
}

} // namespace vexkor
