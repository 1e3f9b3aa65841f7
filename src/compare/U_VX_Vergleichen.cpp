#include "compare/U_VX_Vergleichen.h"

#include "context/app_context.h"

namespace vexkor {

TVX_Vergleichen::TVX_Vergleichen(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Vergleichen"));
    setWindowTitle(QStringLiteral("Vergleichen"));
    resize(480, 360);
}

void TVX_Vergleichen::showWindow() {
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
