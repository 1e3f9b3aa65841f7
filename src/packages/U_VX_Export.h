#pragma once

#include "context/window_interfaces.h"

#include <QWidget>

namespace vexkor {

struct AppContext;

// Created at start with the other windows; its tools come with a later release.
class TVX_Export : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    explicit TVX_Export(AppContext& context, QWidget* parent = nullptr);
    void showWindow() override;

private:
    AppContext& ctx_;
};

} // namespace vexkor
