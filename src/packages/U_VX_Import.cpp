#include "packages/U_VX_Import.h"

#include "context/app_context.h"

namespace vexkor {

TVX_Import::TVX_Import(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Import"));
    setWindowTitle(QStringLiteral("Tunings importieren"));
    resize(480, 360);
}

void TVX_Import::showWindow() {
    show();
    raise();
    activateWindow();
}

} // namespace vexkor
