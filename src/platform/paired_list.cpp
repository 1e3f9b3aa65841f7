#include "platform/paired_list.h"

#include <QListWidget>

#include <algorithm>

namespace vexkor {

QList<int> selectedRows(const QListWidget* list) {
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

int selectedCount(const QListWidget* list) {
    return static_cast<int>(list->selectedItems().size());
}

void setItems(QListWidget* list, const QStringList& texts) {
    list->clear();
    list->addItems(texts);
}

QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

void appendPaired(QListWidget* list, QStringList& partner, const QString& text,
                  const QString& data) {
    list->addItem(text);
    partner.append(data);
}

void removePaired(QListWidget* list, QStringList& partner, const QList<int>& rows) {
    // A few rows are taken out where they are (the list keeps its scroll position); many
    // at once are cheaper as a new list of what stays.
    if (rows.size() <= 32) {
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            delete list->takeItem(*it);
            partner.removeAt(*it);
        }
        return;
    }
    QStringList texts;
    QStringList data;
    qsizetype next = 0;
    for (int i = 0; i < list->count(); ++i) {
        if (next < rows.size() && rows.at(next) == i) {
            ++next;
            continue;
        }
        texts.append(list->item(i)->text());
        data.append(partner.at(i));
    }
    setItems(list, texts);
    partner = data;
}

void clearPaired(QListWidget* list, QStringList& partner) {
    list->clear();
    partner.clear();
}

void swapPaired(QListWidget* list, QStringList& partner, int a, int b) {
    const QString text = list->item(a)->text();
    list->item(a)->setText(list->item(b)->text());
    list->item(b)->setText(text);
    partner.swapItemsAt(a, b);
    selectOnly(list, b);
}

void selectAll(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(true);
}

void selectOnly(QListWidget* list, int row) {
    list->clearSelection();
    if (row >= 0 && row < list->count()) {
        list->item(row)->setSelected(true);
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
}

} // namespace vexkor
