#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

namespace vexkor {

// Takes the rows (top to bottom) out of the texts in one pass.
void keepUnlisted(QStringList& texts, const QList<int>& rows);
// Puts texts first .. first + count - 1 of `from` into `texts` before `row`.
void insertTexts(QStringList& texts, qsizetype row, const QStringList& from, qsizetype first,
                 qsizetype count);

// The texts of a long list, one QString a row and nothing else, so a list of a hundred
// thousand tunings costs their texts and not an item object each.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Without the two virtual calls of the checks QAbstractListModel makes: the view asks
    // for an index of every row each time it lays the list out.
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& texts() const { return texts_; }
    void setTexts(const QStringList& texts);
    void append(const QStringList& texts);
    // Texts first, first + 1, ... of `texts`, count of them, inserted before row `row`.
    void insert(int row, const QStringList& texts, qsizetype first, qsizetype count);
    void removeRow(int row);
    // Rows first .. first + count - 1, as one removal.
    void removeRun(int first, int count);
    // The rows (top to bottom) taken out in one pass, as a new list of what stays.
    void removeScattered(const QList<int>& rows);
    void setText(int row, const QString& text);

private:
    QStringList texts_;
};

// A list view over its own TextListModel, with uniform rows so that laying out and
// scrolling do not measure every row.
class TextList : public QListView {
    Q_OBJECT
public:
    explicit TextList(QWidget* parent = nullptr);

    int count() const { return static_cast<int>(model_.texts().size()); }
    QString text(int row) const { return model_.texts().at(row); }
    const QStringList& texts() const { return model_.texts(); }

    void setTexts(const QStringList& texts) { model_.setTexts(texts); }
    void append(const QStringList& texts) { model_.append(texts); }
    void insert(int row, const QStringList& texts, qsizetype first, qsizetype count) {
        model_.insert(row, texts, first, count);
    }
    void removeRow(int row) { model_.removeRow(row); }
    void removeRows(int first, int count) { model_.removeRun(first, count); }
    void removeScattered(const QList<int>& rows) { model_.removeScattered(rows); }
    void setText(int row, const QString& text) { model_.setText(row, text); }
    void clear() { model_.setTexts({}); }

    int currentRow() const { return currentIndex().row(); }
    // Makes the row current and the one selected, as a choice by keys does.
    void setCurrentRow(int row);
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);

private:
    TextListModel model_;
};

} // namespace vexkor
