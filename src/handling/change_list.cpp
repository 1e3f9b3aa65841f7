#include "handling/change_list.h"

#include "handling/document_events.h"
#include "handling/field_catalogue.h"
#include "handling/range_guard.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace vexkor {
namespace {

// Red for what the game cannot take, brown for what none of its own vehicles carries.
QColor faultColour() {
    return {0xC0, 0x00, 0x00};
}
QColor unusualColour() {
    return {0x8C, 0x5A, 0x00};
}

qint64 keyOf(int vehicle, int column) {
    return static_cast<qint64>(vehicle) * kColumnCount + column;
}

} // namespace

ChangeCount countChanges(const HandlingDocument& doc) {
    ChangeCount count;
    int last = -1;
    doc.forEachChange([&](int vehicle, int, QStringView) {
        ++count.values;
        if (vehicle != last) {
            ++count.vehicles;
            last = vehicle;
        }
    });
    return count;
}

QString changeCountText(const ChangeCount& count) {
    const QString values =
        count.values == 1 ? QStringLiteral("1 Wert") : QStringLiteral("%1 Werte").arg(count.values);
    const QString vehicles = count.vehicles == 1
                                 ? QStringLiteral("1 Fahrzeug")
                                 : QStringLiteral("%1 Fahrzeugen").arg(count.vehicles);
    return values + QStringLiteral(" von ") + vehicles;
}

QString writtenChangesText(const ChangeCount& count) {
    if (count.values == 0)
        return QStringLiteral("Kein Wert weicht von der Datei ab.");
    if (count.values == 1)
        return QStringLiteral("Geschrieben wird %1, der von der Datei abweicht.")
            .arg(changeCountText(count));
    return QStringLiteral("Geschrieben werden %1, die von der Datei abweichen.")
        .arg(changeCountText(count));
}

ChangeList::ChangeList(const ProgramState& state, DocumentEvents& events, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {
    connect(&events, &DocumentEvents::valueChanged, this, &ChangeList::follow);
    connect(&events, &DocumentEvents::documentReplaced, this, &ChangeList::rebuild);
    connect(&events, &DocumentEvents::documentSaved, this, &ChangeList::rebuild);
    rebuild();
}

void ChangeList::rebuild() {
    beginResetModel();
    keys_.clear();
    state_.doc.forEachChange(
        [this](int vehicle, int column, QStringView) { keys_.append(keyOf(vehicle, column)); });
    endResetModel();
}

void ChangeList::follow(int vehicle, int column) {
    const qint64 key = keyOf(vehicle, column);
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    const int row = static_cast<int>(it - keys_.begin());
    const bool listed = it != keys_.end() && *it == key;
    const bool changed = state_.doc.isChanged(vehicle, column);
    if (changed && !listed) {
        beginInsertRows({}, row, row);
        keys_.insert(row, key);
        endInsertRows();
    } else if (!changed && listed) {
        beginRemoveRows({}, row, row);
        keys_.remove(row);
        endRemoveRows();
    }
    // The name stands in every row of the vehicle, and the model flags are judged by it.
    if (column == ColName || (changed && listed))
        vehicleRowsChanged(vehicle);
}

void ChangeList::vehicleRowsChanged(int vehicle) {
    const auto first = std::lower_bound(keys_.cbegin(), keys_.cend(), keyOf(vehicle, 0));
    const auto last = std::lower_bound(first, keys_.cend(), keyOf(vehicle + 1, 0));
    if (first == last)
        return;
    emit dataChanged(index(static_cast<int>(first - keys_.cbegin()), 0),
                     index(static_cast<int>(last - keys_.cbegin()) - 1, RuleSection));
}

int ChangeList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(keys_.size());
}

int ChangeList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RuleSection + 1;
}

int ChangeList::vehicleAt(int row) const {
    return row >= 0 && row < keys_.size() ? static_cast<int>(keyAt(row) / kColumnCount) : -1;
}

int ChangeList::columnAt(int row) const {
    return row >= 0 && row < keys_.size() ? static_cast<int>(keyAt(row) % kColumnCount) : -1;
}

int ChangeList::rowOf(int vehicle, int column) const {
    const qint64 key = keyOf(vehicle, column);
    const auto it = std::lower_bound(keys_.cbegin(), keys_.cend(), key);
    return it != keys_.cend() && *it == key ? static_cast<int>(it - keys_.cbegin()) : -1;
}

ChangeCount ChangeList::count() const {
    ChangeCount count;
    count.values = static_cast<int>(keys_.size());
    qint64 last = -1;
    for (const qint64 key : keys_) {
        if (key / kColumnCount != last) {
            ++count.vehicles;
            last = key / kColumnCount;
        }
    }
    return count;
}

std::optional<ValueVerdict> ChangeList::verdictAt(int row) const {
    if (row < 0 || row >= keys_.size())
        return std::nullopt;
    return judgeValue(state_.doc, vehicleAt(row), columnAt(row));
}

QVariant ChangeList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= keys_.size())
        return {};
    const int vehicle = vehicleAt(index.row());
    const int column = columnAt(index.row());
    switch (role) {
    case Qt::ToolTipRole: // a long text in a narrow column
    case Qt::DisplayRole:
        switch (index.column()) {
        case VehicleSection:
            return state_.doc.value(vehicle, ColName);
        case ValueSection:
            return valueCaption(column);
        case FileSection:
            return state_.doc.savedValue(vehicle, column);
        case NowSection:
            return state_.doc.value(vehicle, column);
        case RuleSection: {
            const std::optional<ValueVerdict> verdict = verdictAt(index.row());
            if (!verdict)
                return QString();
            return (verdict->kind == FindingKind::Fault ? QStringLiteral("Fehler: ")
                                                        : QStringLiteral("ungewöhnlich: ")) +
                   verdict->reason;
        }
        }
        return {};
    case Qt::ForegroundRole:
        if (const std::optional<ValueVerdict> verdict = verdictAt(index.row()))
            return QBrush(verdict->kind == FindingKind::Fault ? faultColour() : unusualColour());
        return {};
    default:
        return {};
    }
}

QVariant ChangeList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case VehicleSection:
        return QStringLiteral("Fahrzeug");
    case ValueSection:
        return QStringLiteral("Wert");
    case FileSection:
        return QStringLiteral("In der Datei");
    case NowSection:
        return QStringLiteral("Jetzt");
    case RuleSection:
        return QStringLiteral("Prüfung");
    }
    return {};
}

} // namespace vexkor
