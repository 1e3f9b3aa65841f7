#include "analysis/result_list_model.h"

namespace vexkor {

ResultListModel::ResultListModel(const DeviationAnalysis& analysis, QObject* parent)
    : QAbstractListModel(parent), analysis_(analysis) {}

void ResultListModel::setResults(QVector<ResultRef> refs) {
    beginResetModel();
    refs_ = std::move(refs);
    endResetModel();
}

void ResultListModel::clear() {
    setResults({});
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(refs_.size());
}

bool ResultListModel::holds(int row) const {
    if (row < 0 || row >= refs_.size() || !analysis_.hasResults())
        return false;
    const ResultRef& ref = refs_[row];
    if (ref.position < 0 || ref.position >= analysis_.ChosenCount)
        return false;
    const DeviationList& list =
        (ref.upward ? analysis_.HighDeviations : analysis_.LowDeviations)[ref.position];
    return ref.record >= 0 && ref.record < list.size();
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return line(index.row());
}

QString ResultListModel::line(int row) const {
    return holds(row) ? analysis_.resultLineOf(refs_[row]) : QString();
}

QString ResultListModel::idLine(int row) const {
    return holds(row) ? analysis_.resultIdOf(refs_[row]) : QString();
}

} // namespace vexkor
