#pragma once

#include <QList>
#include <QStringList>

class QListWidget;

namespace vexkor {

// A visible list and its hidden partner: entry i of the one always belongs to entry i of
// the other, so every change goes through here and touches both.

// Rows of the selected entries, top to bottom.
QList<int> selectedRows(const QListWidget* list);
int selectedCount(const QListWidget* list);
void setItems(QListWidget* list, const QStringList& texts);
QStringList itemTexts(const QListWidget* list);
void appendPaired(QListWidget* list, QStringList& partner, const QString& text,
                  const QString& data);
// Removes the rows (top to bottom) from both.
void removePaired(QListWidget* list, QStringList& partner, const QList<int>& rows);
void clearPaired(QListWidget* list, QStringList& partner);
// Swaps rows a and b in both; row b ends up selected alone.
void swapPaired(QListWidget* list, QStringList& partner, int a, int b);
void selectAll(QListWidget* list);
void selectOnly(QListWidget* list, int row);

} // namespace vexkor
