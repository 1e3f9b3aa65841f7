#pragma once

#include <QStyledItemDelegate>

namespace vexkor {

class ChangeList;

// Paints the rows of the change list whose value the range guard judges in their colour:
// red for what the game cannot take, brown for what none of its own vehicles carries.
class ChangeMarks : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChangeMarks(const ChangeList& list, QObject* parent);

    // Public, so that what a row is painted with can be read without painting it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ChangeList& list_;
};

} // namespace vexkor
