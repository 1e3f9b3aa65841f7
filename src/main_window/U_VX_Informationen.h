#pragma once

#include <QWidget>

namespace vexkor {

struct AppContext;

// The about box.
class TVX_Informationen : public QWidget {
    Q_OBJECT
public:
    explicit TVX_Informationen(AppContext& context, QWidget* parent = nullptr);
    // Shows the box centred on the main window.
    void showCentred();

private:
    AppContext& ctx_;
};

} // namespace vexkor
