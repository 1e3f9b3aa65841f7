#pragma once

#include <QWidget>

namespace vexkor {

struct AppContext;

// Created at start with the other windows; its tools come with a later release.
class TVX_Import : public QWidget {
    Q_OBJECT
public:
    explicit TVX_Import(AppContext& context, QWidget* parent = nullptr);

private:
    AppContext& ctx_;
};

} // namespace vexkor
