#include "platform/text_list.h"

#include <QItemSelectionModel>

#include <utility>

namespace vexkor {

void keepUnlisted(QStringList& texts, const QList<int>& rows) {
    // Moved down in place: no text is copied, and the list is walked once.
    qsizetype next = 0;
    qsizetype kept = 0;
    const qsizetype count = texts.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (next < rows.size() && rows.at(next) == i) {
            ++next;
            continue;
        }
        if (kept != i)
            texts[kept] = std::move(texts[i]);
        ++kept;
    }
    texts.resize(kept);
}

void insertTexts(QStringList& texts, qsizetype row, const QStringList& from, qsizetype first,
                 qsizetype count) {
    // The rows below move down as they are, without copying their texts.
    texts.insert(row, count, QString());
    for (qsizetype i = 0; i < count; ++i)
        texts[row + i] = from.at(first + i);
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QModelIndex TextListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= texts_.size())
        return {};
    return createIndex(row, 0);
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= texts_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return texts_.at(index.row());
    return {};
}

void TextListModel::setTexts(const QStringList& texts) {
    beginResetModel();
    texts_ = texts;
    endResetModel();
}

void TextListModel::append(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    const int first = static_cast<int>(texts_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
    texts_.append(texts);
    endInsertRows();
}

void TextListModel::insert(int row, const QStringList& texts, qsizetype first, qsizetype count) {
    if (count <= 0)
        return;
    beginInsertRows(QModelIndex(), row, row + static_cast<int>(count) - 1);
    insertTexts(texts_, row, texts, first, count);
    endInsertRows();
}

void TextListModel::removeRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    texts_.removeAt(row);
    endRemoveRows();
}

void TextListModel::removeRun(int first, int count) {
    if (count <= 0)
        return;
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    texts_.remove(first, count);
    endRemoveRows();
}

void TextListModel::removeScattered(const QList<int>& rows) {
    beginResetModel();
    keepUnlisted(texts_, rows);
    endResetModel();
}

void TextListModel::setText(int row, const QString& text) {
    texts_[row] = text;
    const QModelIndex changed = index(row, 0);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}

TextList::TextList(QWidget* parent) : QListView(parent), model_(this) {
    setUniformItemSizes(true);
    setModel(&model_);
}

void TextList::setCurrentRow(int row) {
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    selectionModel()->setCurrentIndex(model_.index(row, 0), QItemSelectionModel::ClearAndSelect);
}

bool TextList::isRowSelected(int row) const {
    return selectionModel()->isSelected(model_.index(row, 0));
}

void TextList::setRowSelected(int row, bool selected) {
    selectionModel()->select(model_.index(row, 0), selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect);
}

} // namespace vexkor
