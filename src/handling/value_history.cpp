#include "handling/value_history.h"

#include "handling/document_events.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"

#include <QUndoCommand>

#include <algorithm>

namespace vexkor {
namespace {

qint64 cellKey(int vehicle, int column) {
    return static_cast<qint64>(vehicle) * kColumnCount + column;
}

bool changesNothing(const QVector<ValueChange>& changes) {
    return std::all_of(changes.cbegin(), changes.cend(),
                       [](const ValueChange& c) { return c.before == c.after; });
}

// Any id will do as long as every mergeable step has the same; the key decides.
constexpr int kMergeableId = 0x5658;

class ValueStep : public QUndoCommand {
public:
    ValueStep(ValueHistory& history, const QString& text, qint64 key, QVector<ValueChange> changes)
        : QUndoCommand(text), history_(history), key_(key), changes_(std::move(changes)) {}

    int id() const override { return key_ != 0 ? kMergeableId : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ValueStep*>(other);
        if (next->key_ != key_)
            return false;
        for (const ValueChange& change : next->changes_) {
            auto it = std::find_if(changes_.begin(), changes_.end(), [&](const ValueChange& c) {
                return c.vehicle == change.vehicle && c.column == change.column;
            });
            if (it != changes_.end())
                it->after = change.after;
            else
                changes_.append(change);
        }
        // Typed back to where it began: the step goes.
        setObsolete(changesNothing(changes_));
        return true;
    }

    void undo() override { history_.apply(changes_, true); }

    void redo() override {
        // The values are in place when the step is pushed.
        if (first_) {
            first_ = false;
            return;
        }
        history_.apply(changes_, false);
    }

private:
    ValueHistory& history_;
    qint64 key_;
    QVector<ValueChange> changes_;
    bool first_ = true;
};

} // namespace

ValueHistory::ValueHistory(ProgramState& state, QObject* parent) : QObject(parent), state_(state) {
    stack_.setUndoLimit(0);
    // Modified follows the steps: back at the state loaded or saved, nothing is unsaved.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] {
        state_.Modified = !stack_.isClean();
        emit changed();
    });
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] { emit changed(); });
}

ValueHistory::~ValueHistory() = default;

void ValueHistory::beginStep(const QString& text, qint64 mergeKey) {
    if (depth_++ > 0)
        return;
    openText_ = text;
    openKey_ = mergeKey;
    open_.clear();
    openIndex_.clear();
}

void ValueHistory::endStep() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    QVector<ValueChange> changes = std::move(open_);
    open_ = {};
    openIndex_.clear();
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const ValueChange& c) { return c.before == c.after; }),
                  changes.end());
    if (changes.isEmpty())
        return;
    QString text = openText_;
    if (text.isEmpty()) {
        const bool oneColumn =
            std::all_of(changes.cbegin(), changes.cend(),
                        [&](const ValueChange& c) { return c.column == changes.front().column; });
        text = oneColumn ? valueCaption(changes.front().column) : QStringLiteral("Werte");
    }
    stack_.push(new ValueStep(*this, text, openKey_, std::move(changes)));
}

void ValueHistory::record(int vehicle, int column, const QString& before, const QString& after) {
    const bool single = depth_ == 0;
    if (single)
        beginStep(QString());
    const qint64 key = cellKey(vehicle, column);
    const auto it = openIndex_.constFind(key);
    if (it != openIndex_.constEnd()) {
        open_[*it].after = after;
    } else {
        openIndex_.insert(key, open_.size());
        open_.append({vehicle, column, before, after});
    }
    if (single)
        endStep();
}

void ValueHistory::closeOpenStep() {
    if (depth_ > 0) {
        depth_ = 1;
        endStep();
    }
}

bool ValueHistory::canUndo() const {
    return depth_ > 0 ? !open_.isEmpty() || stack_.canUndo() : stack_.canUndo();
}

bool ValueHistory::canRedo() const {
    return depth_ == 0 && stack_.canRedo();
}

void ValueHistory::undo() {
    closeOpenStep();
    applied_.clear();
    {
        // Told when the stack is at its new index, so Modified is right for the listeners.
        const ValueBatch batch(state_.events);
        stack_.undo();
    }
    if (!applied_.isEmpty())
        emit stepApplied();
}

void ValueHistory::redo() {
    closeOpenStep();
    applied_.clear();
    {
        const ValueBatch batch(state_.events);
        stack_.redo();
    }
    if (!applied_.isEmpty())
        emit stepApplied();
}

void ValueHistory::clear() {
    depth_ = 0;
    open_.clear();
    openIndex_.clear();
    stack_.clear();
}

void ValueHistory::markClean() {
    closeOpenStep();
    stack_.setClean();
}

void ValueHistory::apply(const QVector<ValueChange>& changes, bool undoing) {
    appliedColumn_ = changes.isEmpty() ? -1 : changes.front().column;
    const auto put = [this](const ValueChange& c, const QString& text) {
        if (c.column != appliedColumn_)
            appliedColumn_ = -1;
        state_.doc.setValue(c.vehicle, c.column, text);
        if (state_.events)
            state_.events->noteValue(c.vehicle, c.column);
        applied_.append(c.vehicle);
    };
    const ValueBatch batch(state_.events);
    if (undoing) {
        for (auto it = changes.crbegin(); it != changes.crend(); ++it)
            put(*it, it->before);
    } else {
        for (const ValueChange& c : changes)
            put(c, c.after);
    }
    std::sort(applied_.begin(), applied_.end());
    applied_.erase(std::unique(applied_.begin(), applied_.end()), applied_.end());
}

} // namespace vexkor
