#include "analysis/U_VX_Abgleichen.h"

#include "context/app_context.h"

namespace vexkor {

TVX_Abgleichen::TVX_Abgleichen(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Abgleichen"));
    setWindowTitle(QStringLiteral("Abgleichen"));
    resize(480, 360);
}

void TVX_Abgleichen::showWindow() {
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
