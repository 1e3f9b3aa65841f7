#include "platform/controls.h"

#include <QButtonGroup>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {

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
