#pragma once

#include <QObject>
#include <QPoint>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vexkor {

// Where the save-mode controls stand: "Als Kopie" at the origin, the rest indented below.
struct SaveModeLayout {
    QPoint origin;
    int right = 0;         // right edge of the captions
    int fillGapsWidth = 0; // "Lücken füllen"
    int cleanUpX = 0;      // "Aufräumen"
    int cleanUpWidth = 0;
    bool withWarning = false; // "Warnmeldung ignorieren" (options dialog only)
};

// The choice between a copy and the original with its sub-options, shared by the options
// dialog and the save dialog: the same controls, names and enabling rules in both.
class SaveModeControls : public QObject {
    Q_OBJECT
public:
    SaveModeControls(QWidget* parent, const SaveModeLayout& layout);

    // Enables what the checked buttons allow; with the group off, nothing below it.
    void updateEnabledStates(bool groupOn = true);

    QRadioButton* RB_K = nullptr;
    QRadioButton* RB_E = nullptr;
    QRadioButton* RB_F = nullptr;
    QCheckBox* CB_L = nullptr;
    QPushButton* BB_C = nullptr;
    QRadioButton* RB_O = nullptr;
    QCheckBox* CB_SK = nullptr;
    QCheckBox* CB_W = nullptr; // null without the warning
};

} // namespace vexkor
