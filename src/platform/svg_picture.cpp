#include "platform/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vexkor {

SvgPicture::SvgPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource) {}

SvgPicture::~SvgPicture() = default;

QSvgRenderer& SvgPicture::renderer() {
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(resource_);
    return *renderer_;
}

QRectF SvgPicture::pictureArea() {
    if (!renderer().isValid())
        return {};
    QSizeF size = renderer().defaultSize();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF area(QPointF(0, 0), size);
    area.moveCenter(QRectF(rect()).center());
    return area;
}

void SvgPicture::paintEvent(QPaintEvent*) {
    const QRectF area = pictureArea();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    renderer().render(&painter, area);
}

} // namespace vexkor
