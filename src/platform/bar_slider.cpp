#include "platform/bar_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vexkor {
namespace {

int xOf(const QMouseEvent* event) {
    return static_cast<int>(std::floor(event->position().x()));
}

} // namespace

BarSlider::BarSlider(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), min_(minimum), max_(std::max(minimum, maximum)), position_(minimum) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(BarSlider::sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize BarSlider::sizeHint() const {
    return {max_ - min_ + 2 * kBorder, kHeight};
}

void BarSlider::setPosition(int position) {
    if (position == position_)
        return;
    position_ = position;
    update();
}

void BarSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect();
    p.fillRect(outer, QColor(0xE6, 0xE6, 0xE6));
    p.setPen(QColor(0xBC, 0xBC, 0xBC));
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    const int filled = std::clamp(position_, min_, max_) - min_;
    if (filled > 0) {
        const QColor fill = isEnabled() ? QColor(0x06, 0xB0, 0x25) : QColor(0xA0, 0xA0, 0xA0);
        p.fillRect(QRect(kBorder, kBorder, filled, outer.height() - 2 * kBorder), fill);
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1, Qt::DotLine));
        p.drawRect(outer.adjusted(0, 0, -1, -1));
    }
}

void BarSlider::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Q_EMIT entered();
}

void BarSlider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed(xOf(event));
}

void BarSlider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT moved(xOf(event));
}

void BarSlider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT released();
}

void BarSlider::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT doubleClicked();
}

void BarSlider::keyPressEvent(QKeyEvent* event) {
    // From where the bar stands; a value beyond the scale starts at its end.
    const int at = std::clamp(position_, min_, max_);
    int wanted; // every key below sets it or returns
    switch (event->key()) {
    case Qt::Key_Left:
        wanted = at - 1;
        break;
    case Qt::Key_Right:
        wanted = at + 1;
        break;
    case Qt::Key_PageDown:
        wanted = at - 10;
        break;
    case Qt::Key_PageUp:
        wanted = at + 10;
        break;
    case Qt::Key_Home:
        wanted = min_;
        break;
    case Qt::Key_End:
        wanted = max_;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT exactWanted();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Q_EMIT stepped(std::clamp(wanted, min_, max_));
}

void BarSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void BarSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vexkor
