#pragma once

#include "context/window_interfaces.h"

#include <QWidget>

namespace vexkor {

// The about box.
class TVX_Informationen : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    // Centred on its parent, the main window.
    explicit TVX_Informationen(QWidget* parent = nullptr);
    // Shows the box centred on the main window.
    void showCentred();
    void showWindow() override { showCentred(); }

private:
    // Built on the first showing.
    void buildContents();
};

} // namespace vexkor
