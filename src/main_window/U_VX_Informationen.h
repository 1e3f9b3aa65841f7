#pragma once

#include "context/window_interfaces.h"

#include <QWidget>

namespace vexkor {

struct AppContext;

// The about box.
class TVX_Informationen : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    explicit TVX_Informationen(AppContext& context, QWidget* parent = nullptr);
    // Shows the box centred on the main window.
    void showCentred();
    void showWindow() override { showCentred(); }

private:
    // Built on the first showing.
    void buildContents();

    AppContext& ctx_;
};

} // namespace vexkor
