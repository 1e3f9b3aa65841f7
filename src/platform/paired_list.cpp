#include "platform/paired_list.h"

#include "platform/text_list.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>
#include <vector>

namespace vexkor {
namespace {

// Which rows are selected, read from the selection's ranges: one pass over the ranges,
// not one selection query per row (each of which walks every range).
std::vector<char> selectedMask(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    const int count = model ? model->rowCount() : 0;
    std::vector<char> mask(static_cast<std::size_t>(count), 0);
    const QItemSelectionModel* selection = view->selectionModel();
    if (!selection || count == 0)
        return mask;
    for (const QItemSelectionRange& range : selection->selection()) {
        const int bottom = std::min(range.bottom(), count - 1);
        for (int row = std::max(range.top(), 0); row <= bottom; ++row)
            mask[static_cast<std::size_t>(row)] = 1;
    }
    return mask;
}

} // namespace

QList<int> selectedRows(const QAbstractItemView* view) {
    const std::vector<char> mask = selectedMask(view);
    QList<int> rows;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i])
            rows.append(static_cast<int>(i));
    }
    return rows;
}

void selectRows(QAbstractItemView* view, const std::vector<char>& mask) {
    QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (!model || !selection)
        return;
    // Runs of selected rows become one range each. Clearing first keeps the selection
    // model from comparing the old ranges with the new ones, which costs their product.
    QItemSelection ranges;
    const int count = std::min(model->rowCount(), static_cast<int>(mask.size()));
    for (int row = 0; row < count;) {
        if (!mask[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < count && mask[static_cast<std::size_t>(last) + 1])
            ++last;
        ranges.append(QItemSelectionRange(model->index(row, 0), model->index(last, 0)));
        row = last + 1;
    }
    // With updates off the view does not work out the region of every changed range (a
    // union of thousands of rectangles); it is painted once afterwards instead.
    const bool updates = view->updatesEnabled();
    view->setUpdatesEnabled(false);
    selection->clearSelection();
    if (!ranges.isEmpty())
        selection->select(ranges, QItemSelectionModel::Select);
    view->setUpdatesEnabled(updates);
    view->viewport()->update();
}

void setItems(TextList* list, const QStringList& texts) {
    list->setTexts(texts);
}

QStringList itemTexts(const TextList* list) {
    return list->texts();
}

void appendPaired(TextList* list, QStringList& partner, const QString& text, const QString& data) {
    list->append({text});
    partner.append(data);
}

void appendPaired(TextList* list, QStringList& partner, const QStringList& texts,
                  const QStringList& data) {
    list->append(texts);
    partner.append(data);
}

bool growPaired(TextList* list, QStringList& partner, const QStringList& texts,
                const QStringList& data) {
    // Each run costs a move of the rows below it; past a few, a new list is cheaper.
    constexpr std::size_t kMostRuns = 8;
    const QStringList& old = list->texts();
    if (old.size() != partner.size() || texts.size() != data.size() || old.size() > texts.size())
        return false;
    // Texts read from one file share their data, so mostly the pointers tell.
    const auto same = [](const QString& a, const QString& b) {
        return a.constData() == b.constData() ? a.size() == b.size() : a == b;
    };
    std::vector<std::pair<qsizetype, qsizetype>> runs; // first new row and count
    qsizetype kept = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (kept < old.size() && same(old.at(kept), texts.at(i)) &&
            same(partner.at(kept), data.at(i))) {
            ++kept;
            continue;
        }
        if (!runs.empty() && runs.back().first + runs.back().second == i)
            ++runs.back().second;
        else if (runs.size() == kMostRuns)
            return false;
        else
            runs.emplace_back(i, 1);
    }
    if (kept != old.size())
        return false;
    // Top down: every run lands at its final row, as the rows above it are already there.
    for (const auto& [first, count] : runs) {
        list->insert(static_cast<int>(first), texts, first, count);
        insertTexts(partner, first, data, first, count);
    }
    return true;
}

void removePaired(TextList* list, QStringList& partner, const QList<int>& rows) {
    // Runs of neighbouring rows are taken out where they are, one removal each from the
    // bottom up, so the list keeps its scroll position and the other rows' selection. Rows
    // scattered over many runs are cheaper as one new list of what stays.
    std::vector<std::pair<int, int>> runs; // first row and count
    for (const int row : rows) {
        if (!runs.empty() && runs.back().first + runs.back().second == row)
            ++runs.back().second;
        else
            runs.emplace_back(row, 1);
    }
    if (runs.size() <= 32) {
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            list->removeRows(run->first, run->second);
            partner.remove(run->first, run->second);
        }
        return;
    }
    list->removeScattered(rows);
    keepUnlisted(partner, rows);
}

void clearPaired(TextList* list, QStringList& partner) {
    list->clear();
    partner.clear();
}

void swapPaired(TextList* list, QStringList& partner, int a, int b) {
    const QString text = list->text(a);
    list->setText(a, list->text(b));
    list->setText(b, text);
    partner.swapItemsAt(a, b);
    selectOnly(list, b);
}

void selectAll(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (!model || !selection || model->rowCount() == 0)
        return;
    selection->select(QItemSelection(model->index(0, 0), model->index(model->rowCount() - 1, 0)),
                      QItemSelectionModel::ClearAndSelect);
}

void invertSelection(QAbstractItemView* view) {
    std::vector<char> mask = selectedMask(view);
    for (char& selected : mask)
        selected = !selected;
    selectRows(view, mask);
}

void selectOnly(QAbstractItemView* view, int row) {
    const QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (!model || !selection)
        return;
    selection->clearSelection();
    if (row >= 0 && row < model->rowCount()) {
        const QModelIndex index = model->index(row, 0);
        selection->select(index, QItemSelectionModel::Select);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

} // namespace vexkor
