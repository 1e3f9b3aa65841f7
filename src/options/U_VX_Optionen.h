#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexkor {

struct AppContext;

// The options dialog. Its creation is the start reading of optionen.ini, which may run
// the automatic load; it owns the live settings LB_E.
class TVX_Optionen : public QWidget {
    Q_OBJECT
public:
    explicit TVX_Optionen(AppContext& context, QWidget* parent = nullptr);

    // Shows the dialog (not modal), centred on the main window.
    void showDialog();

    QStringList LB_E; // the 13 settings lines
    bool NewFileChosen = false;

private:
    void readSettingsAtStart();
    void setControlsFromLines();

    AppContext& ctx_;
};

} // namespace vexkor
