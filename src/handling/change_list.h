#pragma once

#include "handling/program_state.h"
#include "handling/range_guard.h"

#include <QAbstractTableModel>
#include <QVector>

#include <optional>

namespace vexkor {

class DocumentEvents;

struct ChangeCount {
    int values = 0;
    int vehicles = 0;
};
// How many values of how many vehicles the next save writes anew.
ChangeCount countChanges(const HandlingDocument& doc);
// "12 Werte von 3 Fahrzeugen", with the singular where it is one.
QString changeCountText(const ChangeCount& count);
// What the save dialog says it writes: "Kein Wert weicht von der Datei ab.", "Geschrieben
// wird 1 Wert von 1 Fahrzeug, der von der Datei abweicht." or the plural.
QString writtenChangesText(const ChangeCount& count);

// Every value that differs from the file as loaded or last saved, one row per value, by
// vehicle and column; it follows every stored value, undo, load and save as they happen.
class ChangeList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Section { VehicleSection, ValueSection, FileSection, NowSection, RuleSection };

    ChangeList(const ProgramState& state, DocumentEvents& events, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int vehicleAt(int row) const;
    int columnAt(int row) const;
    // The row of a value, or -1 when it is unchanged.
    int rowOf(int vehicle, int column) const;
    // The rows, and the vehicles they belong to.
    ChangeCount count() const;
    // The fault or the unusual value the current value is, if any.
    std::optional<ValueVerdict> verdictAt(int row) const;

    // Builds the list anew from the document.
    void rebuild();
    // One stored value: the row comes, goes or changes.
    void follow(int vehicle, int column);

private:
    qint64 keyAt(int row) const { return keys_[row]; }
    void vehicleRowsChanged(int vehicle);

    const ProgramState& state_;
    QVector<qint64> keys_; // vehicle * 36 + column, ascending
};

} // namespace vexkor
