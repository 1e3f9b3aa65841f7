#include "platform/controls.h"

#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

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

namespace {

// The PNG rendered at build time, read as PNG outright: a QIcon made from a file name asks
// every image plug-in whether it knows the format, which loads them all at start.
QIcon builtInPicture(const QString& svg) {
    if (!svg.startsWith(QLatin1String(":/icons/")) || !svg.endsWith(QLatin1String(".svg")))
        return {};
    const QString base = QStringLiteral(":/iconpng/") + svg.mid(8, svg.size() - 12);
    QIcon icon;
    for (const auto& [suffix, ratio] :
         {std::pair{QStringLiteral(".png"), 1.0}, std::pair{QStringLiteral("@2x.png"), 2.0}}) {
        QImageReader reader(base + suffix, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (!reader.read(&image))
            continue;
        image.setDevicePixelRatio(ratio);
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& icon, const QRect& geometry) {
    auto* button = makeControl<QPushButton>(parent, name, caption, geometry);
    // The picture rendered at build time where there is one; the SVG otherwise.
    QIcon picture = builtInPicture(icon);
    button->setIcon(picture.isNull() ? QIcon(icon) : picture);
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
