#include "main_window/U_VX_Informationen.h"

#include "platform/controls.h"
#include "platform/svg_picture.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace vexkor {
namespace {

void addPicture(QWidget* parent, const char* name, const QString& resource, const QRect& area) {
    auto* picture = new SvgPicture(resource, parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(area);
}

} // namespace

TVX_Informationen::TVX_Informationen(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TVX_Informationen"));
    setWindowTitle(QStringLiteral("Informationen"));
    setFixedSize(500, 324);
    useProgramLook(this, Qt::white);
    useDialogKeys(this, nullptr, nullptr);
}

void TVX_Informationen::buildContents() {
    if (findChild<QLabel*>(QStringLiteral("L_V")))
        return;
    addPicture(this, "I_K", QStringLiteral(":/artwork/about_header.svg"), QRect(0, 0, 500, 70));
    addPicture(this, "I_F", QStringLiteral(":/artwork/about_footer.svg"), QRect(0, 284, 500, 40));

    auto* version = new QLabel(QStringLiteral("Version " VEXKOR_VERSION), this);
    version->setObjectName(QStringLiteral("L_V"));
    QFont bold = version->font();
    bold.setBold(true);
    bold.setPointSize(10);
    version->setFont(bold);
    version->setGeometry(20, 82, 460, 20);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("P_C"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(20, 108, 460, 164);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(16, 10, 16, 10);
    grid->setHorizontalSpacing(24);
    grid->setColumnStretch(1, 1);
    const QString roles[] = {QStringLiteral("Idee"),           QStringLiteral("Entwicklung"),
                             QStringLiteral("Programmierung"), QStringLiteral("Grafiken"),
                             QStringLiteral("Titel-Grafik"),   QStringLiteral("Beta-Tests")};
    int row = 0;
    for (const QString& role : roles) {
        auto* caption = new QLabel(role + QLatin1Char(':'), frame);
        caption->setObjectName(QStringLiteral("L_R%1").arg(row + 1));
        auto* names = new QLabel(QStringLiteral("Vexkor-Team"), frame);
        names->setObjectName(QStringLiteral("L_N%1").arg(row + 1));
        QFont italic = names->font();
        italic.setItalic(true);
        names->setFont(italic);
        grid->addWidget(caption, row, 0);
        grid->addWidget(names, row, 1);
        ++row;
    }
}

void TVX_Informationen::showCentred() {
    buildContents();
    showCentredOn(this, parentWidget());
}

} // namespace vexkor
