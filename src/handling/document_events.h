#pragma once

#include <QObject>
#include <QVector>

#include <algorithm>

namespace vexkor {

// One value of the document: a cell as record_tables.h addresses it.
struct ValueCell {
    int vehicle = 0;
    int column = 0;
    friend bool operator==(const ValueCell& a, const ValueCell& b) {
        return a.vehicle == b.vehicle && a.column == b.column;
    }
};
// By vehicle and then column, each value once.
using ValueCells = QVector<ValueCell>;

} // namespace vexkor

// Two numbers, zero by default: a step's hundreds of thousands of them are appended as such.
Q_DECLARE_TYPEINFO(vexkor::ValueCell, Q_PRIMITIVE_TYPE);

namespace vexkor {

// What the tool windows hear about the document, so none of them keeps a vehicle index or
// a copy of values that a load or another window has made stale.
class DocumentEvents : public QObject {
    Q_OBJECT
public:
    explicit DocumentEvents(QObject* parent = nullptr);

    // The values stored until the matching endBatch are told together at its end, so a
    // listener recounts once for a step of any size. Batches nest: the outermost tells.
    void beginBatch();
    void endBatch();
    bool batchOpen() const { return depth_ > 0; }
    // Called by the document for every value stored: told at once outside a batch.
    void noteValue(int vehicle, int column);
    // That many values are about to be noted (an undo step knows its size).
    void expectValues(qsizetype count) { pending_.reserve(pending_.size() + count); }

signals:
    // A handling file was loaded: every vehicle index from before is void.
    void documentReplaced();
    // Values were stored, by any window: once per batch. Section values are cells too.
    void valuesChanged(const vexkor::ValueCells& cells);
    // A save wrote the values as they are: the change list starts again from here.
    void documentSaved();
    // A vehicle line was added as the last vehicle, or (its undo) the last one taken out
    // again. The vehicle boxes follow these; documentReplaced comes after them for the rest.
    void vehicleAdded(int vehicle);
    void vehicleRemoved(int vehicle);

private:
    void tell();

    int depth_ = 0;
    ValueCells pending_; // in the order stored
};

// One of the cells belongs to the vehicle.
inline bool touchesVehicle(const ValueCells& cells, int vehicle) {
    const auto it = std::lower_bound(cells.cbegin(), cells.cend(), vehicle,
                                     [](const ValueCell& cell, int v) { return cell.vehicle < v; });
    return it != cells.cend() && it->vehicle == vehicle;
}

// A batch for as long as it lives; null events: nothing to tell.
class ValueBatch {
public:
    explicit ValueBatch(DocumentEvents* events) : events_(events) {
        if (events_)
            events_->beginBatch();
    }
    ~ValueBatch() {
        if (events_)
            events_->endBatch();
    }
    ValueBatch(const ValueBatch&) = delete;
    ValueBatch& operator=(const ValueBatch&) = delete;

private:
    DocumentEvents* events_;
};

} // namespace vexkor
