#include "packages/U_VX_Export.h"

#include "context/app_context.h"

namespace vexkor {

TVX_Export::TVX_Export(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Export"));
    setWindowTitle(QStringLiteral("Tunings exportieren"));
    resize(480, 360);
}

void TVX_Export::showWindow() {
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
