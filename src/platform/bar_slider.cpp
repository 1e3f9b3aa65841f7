#include "platform/bar_slider.h"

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
    setFixedSize(sizeHint());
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

} // namespace vexkor
