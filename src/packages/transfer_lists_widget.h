#pragma once

#include <QString>

#include <optional>

class QPushButton;
class QWidget;

namespace vexkor {

class Prompter;
class TextList;

// The export's and the import's middle part: the tunings on offer on the left, the chosen
// ones on the right, and "Hinzufügen", "Entfernen", "Nach oben", "Nach unten" between them.
struct TransferLayout {
    QString availableCaption; // above LB_T
    const char* chosenLabel;  // object name of the caption above the chosen list
    QString chosenCaption;
    const char* chosenName; // object name of the chosen list
    int availableWidth = 0;
    int buttonsX = 0;
    int buttonsWidth = 0;
    int chosenX = 0;
    int chosenWidth = 0;
    int height = 0;
};

struct TransferLists {
    TextList* available = nullptr; // LB_T
    QPushButton* add = nullptr;    // BB_P
    QPushButton* remove = nullptr; // BB_M
    QPushButton* up = nullptr;     // BB_H
    QPushButton* down = nullptr;   // BB_R
    TextList* chosen = nullptr;
};

TransferLists makeTransferLists(QWidget* parent, const TransferLayout& layout);

QString onlyOneToMoveMessage();

// Where "Nach oben" (step -1) or "Nach unten" (+1) moves the one selected chosen entry:
// nothing after a message when none or several are selected, nothing at either end.
struct ChosenMove {
    int from = 0;
    int to = 0;
};
std::optional<ChosenMove> chosenMove(const TextList* chosen, int step, Prompter& prompter);

} // namespace vexkor
