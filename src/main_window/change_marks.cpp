#include "main_window/change_marks.h"

#include "handling/change_list.h"

#include <QColor>

namespace vexkor {

ChangeMarks::ChangeMarks(const ChangeList& list, QObject* parent)
    : QStyledItemDelegate(parent), list_(list) {}

void ChangeMarks::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const std::optional<ValueVerdict> verdict = list_.verdictAt(index.row()))
        option->palette.setColor(QPalette::Text, verdict->kind == FindingKind::Fault
                                                     ? QColor(0xC0, 0x00, 0x00)
                                                     : QColor(0x8C, 0x5A, 0x00));
}

} // namespace vexkor
