#include "tunings/U_VX_Quicktuning.h"

#include "app/app_context.h"

namespace vexkor {

TVX_Quicktuning::TVX_Quicktuning(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Quicktuning"));
    setWindowTitle(QStringLiteral("Quicktuning"));
    resize(480, 360);
}

} // namespace vexkor
