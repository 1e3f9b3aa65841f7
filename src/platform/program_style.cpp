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
// How much darker a group box's face is than what lies beneath it, out of 255.
constexpr int kFaceShade = 3;

// `colour` seen through `top` laid over it, as the painter would blend it.
QColor over(const QColor& colour, const QColor& top) {
    const int a = top.alpha();
    const auto mix = [a](int below, int above) {
        return (above * a + below * (255 - a) + 127) / 255;
    };
    return QColor(mix(colour.red(), top.red()), mix(colour.green(), top.green()),
                  mix(colour.blue(), top.blue()));
}

// The window's colour under `faces` group box faces, one inside the other.
QColor shaded(QColor colour, int faces) {
    for (int i = 0; i < faces; ++i)
        colour = over(colour, QColor(0, 0, 0, kFaceShade));
    return colour;
}

// The group boxes around the widget within its window, each of which has laid its face.
int enclosingFaces(const QWidget* widget) {
    int faces = 0;
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w && !w->isWindow();
         w = w->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(w); box && !box->isFlat())
            ++faces;
    }
    return faces;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

// The platform style keeps a button's drawn face by the identity of its palette, and every
// button placed straight in a window that sets its own colours gets a palette of its own:
// each face was drawn anew. Handed one palette for equal colours, the buttons of one size
// and state share the face; what is drawn stays the same.
const QPalette& ProgramStyle::sharedPalette(const QPalette& palette) const {
    for (const QPalette& known : palettes_) {
        if (known.cacheKey() == palette.cacheKey() || known == palette)
            return known;
    }
    // A handful of windows' colours at most; an odd one must not grow the list for good.
    constexpr qsizetype kKept = 8;
    if (palettes_.size() == kKept)
        palettes_.removeFirst();
    palettes_.append(palette);
    return palettes_.constLast();
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelButtonCommand && option) {
        const QPalette& shared = sharedPalette(option->palette);
        if (shared.cacheKey() != option->palette.cacheKey()) {
            const auto drawWithShared = [&](auto copy) {
                copy.palette = shared;
                QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            };
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
                drawWithShared(QStyleOptionButton(*button));
            else if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option))
                drawWithShared(QStyleOptionToolButton(*tool));
            else
                drawWithShared(QStyleOption(*option));
            return;
        }
    }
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
    // rounded rectangle costs more than all the rest of a group box's painting. And drawn
    // opaque, in the colours the faint ones give over what lies beneath: Qt blends anything
    // translucent that spans a hundred rows on a pool of threads, which the start would have
    // to make first.
    const QRect frame = option->rect.adjusted(1, top + 1, 0, 0);
    if (frame.width() < 4 || frame.height() < 4)
        return;
    const int l = frame.left();
    const int t = frame.top();
    const int r = frame.right();
    const int b = frame.bottom();
    const QColor under = shaded(option->palette.color(QPalette::Window), enclosingFaces(widget));
    const QColor face = over(under, QColor(0, 0, 0, kFaceShade));
    const QColor inner = over(face, QColor(0, 0, 0, 7));
    const QColor edge = over(under, QColor(0x75, 0x75, 0x75, 0x32));
    const QColor corner = over(under, QColor(0x75, 0x75, 0x75, 0x0d));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRect(QPoint(l + 2, t + 2), QPoint(r - 2, b - 2)), face);
    // The inner line just inside the edges, then the edges, then the four corner pixels.
    for (const QRect& line : {QRect(QPoint(l + 1, t + 1), QPoint(r - 1, t + 1)),
                              QRect(QPoint(l + 1, b - 1), QPoint(r - 1, b - 1)),
                              QRect(QPoint(l + 1, t + 2), QPoint(l + 1, b - 2)),
                              QRect(QPoint(r - 1, t + 2), QPoint(r - 1, b - 2))})
        painter->fillRect(line, inner);
    for (const QRect& line :
         {QRect(QPoint(l + 1, t), QPoint(r - 1, t)), QRect(QPoint(l + 1, b), QPoint(r - 1, b)),
          QRect(QPoint(l, t + 1), QPoint(l, b - 1)), QRect(QPoint(r, t + 1), QPoint(r, b - 1))})
        painter->fillRect(line, edge);
    for (const QPoint& point : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b)})
        painter->fillRect(QRect(point, QSize(1, 1)), corner);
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
