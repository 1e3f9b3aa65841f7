#include "main_window/U_VX_Informationen.h"

#include "app/app_context.h"

namespace vexkor {

TVX_Informationen::TVX_Informationen(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Informationen"));
    setWindowTitle(QStringLiteral("Informationen"));
    setFixedSize(500, 324);
}

void TVX_Informationen::showCentred() {
    show();
    raise();
}

} // namespace vexkor
