#include "platform/controls.h"

#include "platform/built_in_pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QListWidget>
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
        // The plain list: hasFamily() sends each missing face through fontconfig's rules.
        const QStringList installed = QFontDatabase::families();
        for (const QString& face : faces) {
            if (installed.contains(face, Qt::CaseInsensitive))
                return face;
        }
        return faces[0];
    }();
    return family;
}

} // namespace

QFont programFont() {
    QFont font(programFontFamily());
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    // Plain Latin text needs no shaping, and unhinted glyphs are drawn in a fraction of the
    // time at no visible cost at this size.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void useProgramFontEverywhere() {
    QApplication::setFont(programFont());
}

void useProgramFont(QWidget* window) {
    window->setFont(programFont());
}

void useProgramLook(QWidget* window, const QColor& background) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    useProgramFont(window);
}

namespace {

// The picture rendered at build time, used from the program's data as it stands: a picture
// read from a file would load the image plug-ins and decode it at start.
QIcon builtInPicture(const QString& svg) {
    if (!svg.startsWith(QLatin1String(":/icons/")) || !svg.endsWith(QLatin1String(".svg")))
        return {};
    const QString name = svg.mid(8, svg.size() - 12);
    for (const BuiltInPicture& picture : builtInPictures()) {
        if (name != QLatin1String(picture.name))
            continue;
        QIcon icon;
        for (const auto& [pixels, ratio] : {std::pair{picture.one, 1}, std::pair{picture.two, 2}}) {
            const int side = picture.size * ratio;
            QImage image(reinterpret_cast<const uchar*>(pixels), side, side,
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
    return {};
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

int selectedRow(const QAbstractItemView* list) {
    const QItemSelectionModel* model = list->selectionModel();
    if (!model)
        return -1;
    // From the ranges: one pass, however many entries are selected.
    int row = -1;
    qint64 count = 0;
    for (const QItemSelectionRange& range : model->selection()) {
        count += range.height();
        row = range.top();
    }
    return count == 1 ? row : -1;
}

} // namespace vexkor
