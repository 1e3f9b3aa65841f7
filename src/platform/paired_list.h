#pragma once

#include <QList>
#include <QStringList>

#include <vector>

class QAbstractItemView;
class QListWidget;

namespace vexkor {

// A visible list and its hidden partner: entry i of the one always belongs to entry i of
// the other, so every change goes through here and touches both. Every operation is
// linear in the entries, also with thousands of them selected.

// Rows of the selected entries, top to bottom.
QList<int> selectedRows(const QAbstractItemView* view);
// Selects exactly the rows whose mask entry is set.
void selectRows(QAbstractItemView* view, const std::vector<char>& mask);
void selectAll(QAbstractItemView* view);
void invertSelection(QAbstractItemView* view);
void selectOnly(QAbstractItemView* view, int row);

void setItems(QListWidget* list, const QStringList& texts);
QStringList itemTexts(const QListWidget* list);
void appendPaired(QListWidget* list, QStringList& partner, const QString& text,
                  const QString& data);
void appendPaired(QListWidget* list, QStringList& partner, const QStringList& texts,
                  const QStringList& data);
// Removes the rows (top to bottom) from both.
void removePaired(QListWidget* list, QStringList& partner, const QList<int>& rows);
void clearPaired(QListWidget* list, QStringList& partner);
// Swaps rows a and b in both; row b ends up selected alone.
void swapPaired(QListWidget* list, QStringList& partner, int a, int b);

} // namespace vexkor
