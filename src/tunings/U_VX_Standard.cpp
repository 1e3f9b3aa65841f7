#include "tunings/U_VX_Standard.h"

#include "context/app_context.h"

namespace vexkor {

TVX_Standard::TVX_Standard(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Standard"));
    setWindowTitle(QStringLiteral("Standard"));
    resize(480, 360);
}

void TVX_Standard::showWindow() {
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
