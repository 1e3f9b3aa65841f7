#include "main_window/value_editors.h"

#include "app/app_context.h"

namespace vexkor {

ValueEditors::ValueEditors(AppContext& context, std::function<int()> currentVehicle, QWidget*,
                           QWidget*, QWidget*, QObject* parent)
    : QObject(parent), ctx_(context), currentVehicle_(std::move(currentVehicle)) {}

bool ValueEditors::ShowVehicle(int) {
    return true;
}

} // namespace vexkor
