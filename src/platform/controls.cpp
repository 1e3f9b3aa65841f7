#include "platform/controls.h"

#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {

void useProgramFont(QWidget* window) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    window->setFont(font);
}

void useProgramLook(QWidget* window, const QColor& background) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    useProgramFont(window);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& icon, const QRect& geometry) {
    auto* button = makeControl<QPushButton>(parent, name, caption, geometry);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(14, 14));
    return button;
}

QButtonGroup* makeGroup(QWidget* parent, QRadioButton* first, QRadioButton* second) {
    auto* group = new QButtonGroup(parent);
    group->addButton(first);
    group->addButton(second);
    return group;
}

} // namespace vexkor
