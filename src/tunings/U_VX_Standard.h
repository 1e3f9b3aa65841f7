#pragma once

#include "context/window_interfaces.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace vexkor {

struct AppContext;

// At most this many boxes tell about vehicles a Standard run skipped; one summary follows.
inline constexpr int kMaxStandardRunBoxes = 5;

// "Standard": restores the Standard tuning of the chosen vehicles through the tuning
// manager's operations.
class TVX_Standard : public QWidget, public ToolWindowApi {
    Q_OBJECT
public:
    explicit TVX_Standard(AppContext& context, QWidget* parent = nullptr);
    void showWindow() override;

    static QString skippedSummary(int skipped, int notShown);

private:
    void FormShow();
    void BB_AClick();
    void BB_UClick();
    void BB_KClick();
    void BB_SClick();
    void BB_CClick();

    AppContext& ctx_;
    QLabel* L_BA = nullptr;
    QListWidget* LB_A = nullptr;
    QPushButton* BB_A = nullptr;
    QPushButton* BB_U = nullptr;
    QPushButton* BB_K = nullptr;
    QPushButton* BB_S = nullptr;
    QPushButton* BB_C = nullptr;
};

} // namespace vexkor
