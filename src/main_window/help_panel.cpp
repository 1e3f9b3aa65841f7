#include "main_window/help_panel.h"

#include "app/app_context.h"

namespace vexkor {

HelpPanel::HelpPanel(AppContext& context, QWidget* panel, QObject* parent)
    : QObject(parent), ctx_(context), panel_(panel) {}

void HelpPanel::ShowHelpEntry(int) {}

void HelpPanel::preselectForPage(int) {}

} // namespace vexkor
