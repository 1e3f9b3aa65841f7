#pragma once

#include <QList>
#include <QPalette>
#include <QProxyStyle>

class QComboBox;
class QLineEdit;

namespace vexkor {

// The platform's style with two things of the program's own:
// - a group box frame drawn, not read from the style's picture: reading that picture loads
//   every image plug-in at the first paint;
// - combo boxes marked with useListPopup() open a plain list under the box, as long as their
//   maximum of visible entries says, instead of a screen-high menu;
// - edit boxes marked with useFlatFrame() have one thin line on the entry colour instead of
//   the sunken frame. A style sheet would do the same at many times the cost;
// - buttons of equal colours, size and state share one drawn face.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    const QPalette& sharedPalette(const QPalette& palette) const;
    // The palettes faces were drawn with, newest last.
    mutable QList<QPalette> palettes_;
};

// Makes ProgramStyle the application's style, once per process.
void useProgramStyle();

void useListPopup(QComboBox* box);
void useFlatFrame(QLineEdit* edit);

} // namespace vexkor
