#include "platform/program_style.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

namespace vexkor {
namespace {

const char* const kListPopup = "vexkorListPopup";
const char* const kFlatFrame = "vexkorFlatFrame";
const QColor kFlatLine(0xAB, 0xAD, 0xB3);

bool hasFlatFrame(const QWidget* widget) {
    return widget && widget->property(kFlatFrame).toBool();
}

// As far below the frame's top as the platform style puts it under the title.
constexpr int kGroupBoxTopMargin = 3;

} // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && option && painter &&
        hasFlatFrame(widget)) {
        const QRect line = option->rect.adjusted(0, 0, -1, -1);
        painter->save();
        // The entry colour also when disabled, as the box looked with its style sheet.
        if (element == PE_PanelLineEdit)
            painter->fillRect(option->rect,
                              option->palette.brush(QPalette::Active, QPalette::Base));
        painter->setPen(kFlatLine);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(line);
        painter->restore();
        return;
    }
    if (element != PE_FrameGroupBox || !option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    int top = kGroupBoxTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                    option->fontMetrics.height());
    // A faint frame with its corner pixels nearly clear, so it looks lightly rounded, a
    // fainter line inside it, on an almost clear face. Drawn as plain lines: an antialiased
    // rounded rectangle costs more than all the rest of a group box's painting.
    const QRect frame = option->rect.adjusted(1, top + 1, 0, 0);
    if (frame.width() < 4 || frame.height() < 4)
        return;
    const int l = frame.left();
    const int t = frame.top();
    const int r = frame.right();
    const int b = frame.bottom();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(frame.adjusted(1, 1, -1, -1), QColor(0, 0, 0, 3));
    painter->setPen(QColor(0, 0, 0, 7));
    painter->drawRect(frame.adjusted(1, 1, -2, -2));
    painter->setPen(QColor(0x75, 0x75, 0x75, 0x32));
    const QLine edges[] = {
        {l + 1, t, r - 1, t}, {l + 1, b, r - 1, b}, {l, t + 1, l, b - 1}, {r, t + 1, r, b - 1}};
    painter->drawLines(edges, 4);
    painter->setPen(QColor(0x75, 0x75, 0x75, 0x0d));
    const QPoint corners[] = {{l, t}, {r, t}, {l, b}, {r, b}};
    painter->drawPoints(corners, 4);
    painter->restore();
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    if (metric == PM_DefaultFrameWidth && hasFlatFrame(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup && widget && widget->property(kListPopup).toBool())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// The application owns the style it is given; the analyzer does not see it taken over.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void useProgramStyle() {
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void useListPopup(QComboBox* box) {
    box->setProperty(kListPopup, true);
}

void useFlatFrame(QLineEdit* edit) {
    edit->setProperty(kFlatFrame, true);
    // Two pixels between the line and the text, left and right.
    edit->setTextMargins(2, 0, 2, 0);
}

} // namespace vexkor
