#include "saving/U_VX_Speichern.h"

#include "app/app_context.h"

namespace vexkor {

TVX_Speichern::TVX_Speichern(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Speichern"));
    setWindowTitle(QStringLiteral("Speichern"));
}

void TVX_Speichern::showDialog() {
    show();
    raise();
}

SaveDialogChoices TVX_Speichern::choices() const {
    return {};
}

} // namespace vexkor
