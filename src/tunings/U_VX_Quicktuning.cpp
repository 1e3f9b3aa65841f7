#include "tunings/U_VX_Quicktuning.h"

#include "context/app_context.h"

namespace vexkor {

TVX_Quicktuning::TVX_Quicktuning(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Quicktuning"));
    setWindowTitle(QStringLiteral("Quicktuning"));
    resize(480, 360);
}

void TVX_Quicktuning::showWindow() {
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
