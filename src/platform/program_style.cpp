#include "platform/program_style.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace vexkor {
namespace {

const char* const kListPopup = "vexkorListPopup";

// As far below the frame's top as the platform style puts it under the title.
constexpr int kGroupBoxTopMargin = 3;

} // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox || !option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    int top = kGroupBoxTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                    option->fontMetrics.height());
    // A faint, lightly rounded frame with a fainter line inside it, on an almost clear face.
    const QRect frame = option->rect.adjusted(1, top + 1, 0, 0);
    if (frame.width() < 3 || frame.height() < 3)
        return;
    painter->save();
    painter->fillRect(frame.adjusted(1, 1, -1, -1), QColor(0, 0, 0, 3));
    painter->setPen(QColor(0, 0, 0, 7));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(1, 1, -2, -2));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x75, 0x75, 0x75, 0x32), 1));
    painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
    painter->restore();
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup && widget && widget->property(kListPopup).toBool())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void useProgramStyle() {
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}

void useListPopup(QComboBox* box) {
    box->setProperty(kListPopup, true);
}

} // namespace vexkor
