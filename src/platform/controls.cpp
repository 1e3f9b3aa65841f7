#include "platform/controls.h"

#include <QButtonGroup>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {

namespace {

// Tahoma, or the first face of about its width that this desktop has. Resolved once: a
// family the font database lacks sends every new font through the slow fallback search.
const QString& programFontFamily() {
    static const QString family = [] {
        const QString faces[] = {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
        for (const QString& face : faces) {
            if (QFontDatabase::hasFamily(face))
                return face;
        }
        return faces[0];
    }();
    return family;
}

} // namespace

void useProgramFont(QWidget* window) {
    QFont font(programFontFamily());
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
    // The picture rendered at build time where there is one; the SVG otherwise.
    QString picture = icon;
    if (icon.startsWith(QLatin1String(":/icons/")) && icon.endsWith(QLatin1String(".svg"))) {
        const QString png =
            QStringLiteral(":/iconpng/") + icon.mid(8, icon.size() - 12) + QStringLiteral(".png");
        if (QFile::exists(png))
            picture = png;
    }
    button->setIcon(QIcon(picture));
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
