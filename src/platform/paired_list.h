#pragma once

#include <QList>
#include <QStringList>

#include <vector>

class QAbstractItemView;

namespace vexkor {

class TextList;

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

void setItems(TextList* list, const QStringList& texts);
QStringList itemTexts(const TextList* list);
void appendPaired(TextList* list, QStringList& partner, const QString& text, const QString& data);
void appendPaired(TextList* list, QStringList& partner, const QStringList& texts,
                  const QStringList& data);
// Makes the list hold `texts` and its partner `data`, where the two hold a part of them in
// the same order so far: the rest are put in where they belong, in a few runs, and the rows
// already there stay as they are (also where the list is scrolled to). Changes nothing and
// returns false when the two hold anything else or the new rows fall into many runs; the
// caller then sets both anew.
bool growPaired(TextList* list, QStringList& partner, const QStringList& texts,
                const QStringList& data);
// Removes the rows (top to bottom) from both.
void removePaired(TextList* list, QStringList& partner, const QList<int>& rows);
void clearPaired(TextList* list, QStringList& partner);
// Swaps rows a and b in both; row b ends up selected alone.
void swapPaired(TextList* list, QStringList& partner, int a, int b);

} // namespace vexkor
