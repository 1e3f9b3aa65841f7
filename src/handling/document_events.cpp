#include "handling/document_events.h"

#include "handling/program_state.h"

#include <algorithm>

namespace vexkor {

DocumentEvents::DocumentEvents(QObject* parent) : QObject(parent) {
    // Values of a document that was replaced name nothing any more.
    connect(this, &DocumentEvents::documentReplaced, this, [this] { pending_.clear(); });
}

void DocumentEvents::beginBatch() {
    ++depth_;
}

void DocumentEvents::endBatch() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    tell();
}

void DocumentEvents::noteValue(int vehicle, int column) {
    pending_.append({vehicle, column});
    if (depth_ == 0)
        tell();
}

void DocumentEvents::tell() {
    if (pending_.isEmpty())
        return;
    ValueCells cells = std::move(pending_);
    pending_ = {};
    const auto before = [](const ValueCell& a, const ValueCell& b) {
        return cellKey(a.vehicle, a.column) < cellKey(b.vehicle, b.column);
    };
    // A run is stored in order or, undone, in reverse: sorting is needed only otherwise.
    if (!std::is_sorted(cells.cbegin(), cells.cend(), before)) {
        if (std::is_sorted(cells.crbegin(), cells.crend(), before))
            std::reverse(cells.begin(), cells.end());
        else
            std::sort(cells.begin(), cells.end(), before);
    }
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    emit valuesChanged(cells);
}

} // namespace vexkor
