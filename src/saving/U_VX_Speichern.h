#pragma once

#include "saving/save_logic.h"

#include <QWidget>

namespace vexkor {

struct AppContext;

// The save dialog of "Jedes Mal nachfragen"; keeps its choices between showings.
class TVX_Speichern : public QWidget {
    Q_OBJECT
public:
    explicit TVX_Speichern(AppContext& context, QWidget* parent = nullptr);

    void showDialog();
    SaveDialogChoices choices() const;

private:
    AppContext& ctx_;
};

} // namespace vexkor
