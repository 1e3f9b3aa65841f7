#pragma once

#include "analysis/deviation_analysis.h"

#include <QAbstractListModel>
#include <QString>
#include <QVector>

namespace vexkor {

// The wizard's result list: one row per listed record, 8 bytes each; a row's line and id
// line are made when they are asked for, so a list of millions costs only its references.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultListModel(const DeviationAnalysis& analysis, QObject* parent = nullptr);

    void setResults(QVector<ResultRef> refs);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The result line and the hidden id line of a row; empty outside the list or when the
    // tables no longer hold the record.
    QString line(int row) const;
    QString idLine(int row) const;

private:
    bool holds(int row) const;

    const DeviationAnalysis& analysis_;
    QVector<ResultRef> refs_;
};

// LB_EID: the id line of every row of the result list, read from the list's model.
class ResultIdLines {
public:
    explicit ResultIdLines(const ResultListModel& model) : model_(model) {}
    qsizetype size() const { return model_.rowCount(); }
    bool isEmpty() const { return size() == 0; }
    QString operator[](qsizetype row) const { return model_.idLine(static_cast<int>(row)); }
    QString at(qsizetype row) const { return (*this)[row]; }
    QString first() const { return (*this)[0]; }
    QString last() const { return (*this)[size() - 1]; }

private:
    const ResultListModel& model_;
};

} // namespace vexkor
