#include "handling/added_lines.h"

#include "handling/document_events.h"
#include "handling/record_tables.h"
#include "handling/value_history.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vexkor {

void HandlingDocument::insertLine(int at, const QString& line) {
    LB_D.insert(at, line);
    LB_IDL.shiftFrom(at, 1);
}

void HandlingDocument::removeLine(int at) {
    LB_D.removeAt(at);
    LB_IDL.shiftFrom(at + 1, -1);
}

void HandlingDocument::reindexSectionsKeepingValues(int droppedRecord) {
    // Records keep their numbers: vehicles come and go only at the end, anim groups go by
    // their group number.
    const QHash<qint64, QString> texts = sectionTexts_;
    QHash<qint64, QString> saved = sectionSaved_;
    indexSections();
    const auto dropped = [droppedRecord](qint64 key) { return cellRecord(key) == droppedRecord; };
    saved.removeIf([&](const QHash<qint64, QString>::iterator& it) { return dropped(it.key()); });
    sectionSaved_ = std::move(saved);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!dropped(it.key()))
            setValue(cellRecord(it.key()), cellColumn(it.key()), it.value());
    }
}

QVector<int> HandlingDocument::addVehicleLines(const QString& vehicleLine,
                                               const QStringList& sectionLines) {
    QVector<int> placed;
    const auto insert = [&](int at, const QString& line) {
        for (int& p : placed) {
            if (p >= at)
                ++p;
        }
        insertLine(at, line);
        placed.append(at);
    };
    const int at =
        LB_IDL.isEmpty() ? static_cast<int>(LB_D.size()) : LB_IDL.lineOf(LB_IDL.size() - 1) + 1;
    insert(at, vehicleLine);
    LB_IDL.appendLine(at);
    rows_.append(Row());
    split(static_cast<int>(rows_.size()) - 1, vehicleLine);
    for (const QString& line : sectionLines) {
        int last = -1;
        for (int n = 0; n < LB_D.size(); ++n) {
            if (!line.isEmpty() && LB_D.firstChar(n) == line.front().unicode())
                last = n;
        }
        // The vehicle's own line is no line of a section.
        insert(last < 0 ? static_cast<int>(LB_D.size()) : last + 1, line);
    }
    // The vehicle's line number moved with the section lines put before it.
    LB_IDL.setLineOf(LB_IDL.size() - 1, placed.front());
    reindexSectionsKeepingValues();
    ++linesAdded_;
    std::sort(placed.begin(), placed.end());
    return placed;
}

void HandlingDocument::removeVehicleLines(const QVector<int>& lines) {
    if (rows_.isEmpty())
        return;
    const int vehicle = static_cast<int>(rows_.size()) - 1;
    dropStoredTexts(rows_.last());
    ownLines_.remove(vehicle);
    rows_.removeLast();
    LB_IDL.removeLast();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        removeLine(*it);
    reindexSectionsKeepingValues(vehicle);
    --linesAdded_;
}

namespace {

// The vehicles' lines in and out of the document, telling the windows each time.
class AddedVehiclesStep : public LineStep {
public:
    AddedVehiclesStep(ProgramState& state, QVector<NewVehicle> vehicles)
        : state_(state), vehicles_(std::move(vehicles)) {}

    QVector<int> add() {
        QVector<int> numbers;
        placed_.clear();
        for (const NewVehicle& v : std::as_const(vehicles_)) {
            placed_.append(state_.doc.addVehicleLines(v.line, v.sectionLines));
            numbers.append(state_.doc.vehicleCount() - 1);
        }
        if (state_.events) {
            for (const int v : std::as_const(numbers))
                emit state_.events->vehicleAdded(v);
            emit state_.events->documentReplaced();
        }
        return numbers;
    }

    void undo() override {
        for (auto it = placed_.crbegin(); it != placed_.crend(); ++it) {
            state_.doc.removeVehicleLines(*it);
            if (state_.events)
                emit state_.events->vehicleRemoved(state_.doc.vehicleCount());
        }
        placed_.clear();
        if (state_.events)
            emit state_.events->documentReplaced();
    }

    void redo() override { add(); }

private:
    ProgramState& state_;
    QVector<NewVehicle> vehicles_;
    QVector<QVector<int>> placed_;
};

} // namespace

QString addedVehiclesText(int added) {
    if (added == 1)
        return QStringLiteral("Dazu kommt 1 hinzugefügtes Fahrzeug.");
    if (added > 1)
        return QStringLiteral("Dazu kommen %1 hinzugefügte Fahrzeuge.").arg(added);
    if (added == -1)
        return QStringLiteral("Es fehlt 1 Fahrzeug, das die Datei hat.");
    return QStringLiteral("Es fehlen %1 Fahrzeuge, die die Datei hat.").arg(-added);
}

QVector<int> AddVehicles(ProgramState& state, const QVector<NewVehicle>& vehicles,
                         const QString& stepText) {
    if (vehicles.isEmpty())
        return {};
    auto step = std::make_shared<AddedVehiclesStep>(state, vehicles);
    const QVector<int> numbers = step->add();
    if (state.history)
        state.history->pushLineStep(stepText, step);
    else
        state.restoreModified(true);
    return numbers;
}

} // namespace vexkor
