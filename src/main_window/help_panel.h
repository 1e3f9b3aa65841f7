#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace vexkor {

struct AppContext;

// The help panel P_H: the help list, the "(Spezial)" marker and the labels filled from
// Hilfe/<column>.txt.
class HelpPanel : public QObject {
    Q_OBJECT
public:
    HelpPanel(AppContext& context, QWidget* panel, QObject* parent = nullptr);

    void ShowHelpEntry(int column);
    // Selects the first value of the given value page (0-2) and shows its entry.
    void preselectForPage(int valuePage);

    QStringList LB_H; // lines of the help file shown last

private:
    AppContext& ctx_;
    QWidget* panel_;
};

} // namespace vexkor
