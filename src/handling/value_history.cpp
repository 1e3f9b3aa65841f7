#include "handling/value_history.h"

#include "handling/document_events.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"

#include <QUndoCommand>

#include <algorithm>
#include <utility>

namespace vexkor {
namespace {

// Any id will do as long as every mergeable step has the same; the key decides.
constexpr int kMergeableId = 0x5658;

class ValueStep : public QUndoCommand {
public:
    // inPlace: the values already hold what the step changed them to.
    ValueStep(ValueHistory& history, const QString& text, qint64 key, qint64 serial,
              ValueChanges changes, bool inPlace = true, std::shared_ptr<LineStep> lines = {})
        : QUndoCommand(text), history_(history), key_(key), serial_(serial),
          changes_(std::move(changes)), lines_(std::move(lines)), first_(inPlace) {}

    qint64 serial() const { return serial_; }
    const ValueChanges& changes() const { return changes_; }
    const std::shared_ptr<LineStep>& lines() const { return lines_; }

    int id() const override { return key_ != 0 ? kMergeableId : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ValueStep*>(other);
        if (next->key_ != key_)
            return false;
        const ValueChanges& more = next->changes_;
        for (qsizetype i = 0; i < more.size(); ++i) {
            const qsizetype at = changes_.find(more.vehicle(i), more.column(i));
            if (at >= 0)
                changes_.setAfter(at, more.after(i));
            else
                changes_.append(more.vehicle(i), more.column(i), more.before(i), more.after(i));
        }
        // Typed back to where it began: the step goes.
        setObsolete(changes_.changesNothing());
        return true;
    }

    void undo() override {
        if (lines_)
            lines_->undo();
        else
            history_.apply(changes_, true);
    }

    void redo() override {
        // The values are in place when the step is pushed.
        if (first_) {
            first_ = false;
            return;
        }
        if (lines_)
            lines_->redo();
        else
            history_.apply(changes_, false);
    }

private:
    ValueHistory& history_;
    qint64 key_;
    // A merged step keeps the number of its first part.
    qint64 serial_;
    ValueChanges changes_;
    std::shared_ptr<LineStep> lines_;
    bool first_;
};

} // namespace

void ValueChanges::append(int vehicle, int column, QStringView before, QStringView after) {
    entries_.append({vehicle, column, texts_.size(), static_cast<qint32>(before.size()),
                     static_cast<qint32>(after.size())});
    texts_.append(before);
    texts_.append(after);
}

void ValueChanges::setAfter(qsizetype i, QStringView after) {
    Entry& e = entries_[i];
    // The text before goes along to the end of the block, the new one behind it.
    const QString before = this->before(i).toString();
    unused_ += e.beforeSize + e.afterSize;
    e.at = texts_.size();
    e.afterSize = static_cast<qint32>(after.size());
    texts_.append(before);
    texts_.append(after);
}

qsizetype ValueChanges::find(int vehicle, int column) const {
    const auto it = std::find_if(entries_.cbegin(), entries_.cend(), [&](const Entry& e) {
        return e.vehicle == vehicle && e.column == column;
    });
    return it == entries_.cend() ? -1 : it - entries_.cbegin();
}

bool ValueChanges::changesEach() const {
    for (qsizetype i = 0; i < size(); ++i) {
        if (before(i) == after(i))
            return false;
    }
    return true;
}

bool ValueChanges::changesNothing() const {
    for (qsizetype i = 0; i < size(); ++i) {
        if (before(i) != after(i))
            return false;
    }
    return true;
}

void ValueChanges::dropUnchanged() {
    if (unused_ == 0 && changesEach())
        return;
    ValueChanges kept;
    kept.entries_.reserve(size());
    kept.texts_.reserve(texts_.size() - unused_);
    for (qsizetype i = 0; i < size(); ++i) {
        if (before(i) != after(i))
            kept.append(vehicle(i), column(i), before(i), after(i));
    }
    *this = std::move(kept);
}

ValueHistory::ValueHistory(ProgramState& state, QObject* parent) : QObject(parent), state_(state) {
    stack_.setUndoLimit(0);
    // Modified follows the steps: back at the state loaded or saved, nothing is unsaved.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] {
        state_.setModifiedFromHistory(!stack_.isClean());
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
    clearOpen();
}

void ValueHistory::endStep() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    ValueChanges changes = std::move(open_);
    clearOpen();
    changes.dropUnchanged();
    if (changes.isEmpty())
        return;
    QString text = openText_;
    if (text.isEmpty()) {
        bool oneColumn = true;
        for (qsizetype i = 1; i < changes.size() && oneColumn; ++i)
            oneColumn = changes.column(i) == changes.column(0);
        text = oneColumn ? valueCaption(changes.column(0)) : QStringLiteral("Werte");
    }
    keepRedo(lastSerial_ + 1);
    stack_.push(new ValueStep(*this, text, openKey_, ++lastSerial_, std::move(changes)));
}

void ValueHistory::pushLineStep(const QString& text, std::shared_ptr<LineStep> step) {
    closeOpenStep();
    keepRedo(lastSerial_ + 1);
    stack_.push(new ValueStep(*this, text, 0, ++lastSerial_, {}, true, std::move(step)));
}

void ValueHistory::record(int vehicle, int column, QStringView before, QStringView after) {
    const bool single = depth_ == 0;
    if (single)
        beginStep(QString());
    const qint64 cell = cellKey(vehicle, column);
    const qsizetype at = openEntry(cell);
    if (at >= 0) {
        open_.setAfter(at, after);
    } else {
        if (!openAscending_)
            openIndex_.insert(cell, open_.size());
        open_.append(vehicle, column, before, after);
    }
    if (single)
        endStep();
}

void ValueHistory::clearOpen() {
    open_ = {};
    openIndex_.clear();
    openAscending_ = true;
}

qsizetype ValueHistory::openEntry(qint64 cell) {
    if (!openAscending_) {
        const auto it = openIndex_.constFind(cell);
        return it == openIndex_.constEnd() ? -1 : *it;
    }
    if (open_.isEmpty() || cell > open_.cell(open_.size() - 1))
        return -1;
    qsizetype low = 0;
    qsizetype high = open_.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (open_.cell(middle) < cell)
            low = middle + 1;
        else
            high = middle;
    }
    if (open_.cell(low) == cell)
        return low;
    // It goes in out of order: a hash from here on.
    openAscending_ = false;
    openIndex_.reserve(open_.size() + 1);
    for (qsizetype i = 0; i < open_.size(); ++i)
        openIndex_.insert(open_.cell(i), i);
    return -1;
}

void ValueHistory::closeOpenStep() {
    if (depth_ > 0) {
        depth_ = 1;
        endStep();
        emit openStepCut();
    }
}

qint64 ValueHistory::topStep() const {
    const int index = stack_.index();
    if (index == 0)
        return 0;
    return static_cast<const ValueStep*>(stack_.command(index - 1))->serial();
}

// A new step drops the steps that could be redone; they are kept until the next step, so
// that withdrawing this one brings them back.
void ValueHistory::keepRedo(qint64 serial) {
    dropped_ = {};
    const int index = stack_.index();
    if (index == stack_.count())
        return;
    dropped_.by = serial;
    for (int i = index; i < stack_.count(); ++i) {
        const auto* step = static_cast<const ValueStep*>(stack_.command(i));
        dropped_.steps.append({step->text(), step->serial(), step->changes(), step->lines()});
    }
    if (stack_.cleanIndex() > index)
        dropped_.clean = stack_.cleanIndex() - index;
}

bool ValueHistory::withdrawStep(qint64 step) {
    if (depth_ > 0 || step == 0 || topStep() != step)
        return false;
    applied_.clear();
    stack_.undo();
    const Dropped dropped = std::exchange(dropped_, {});
    if (dropped.by == step) {
        // Pushed again and undone again: the values end as they are now, the redo is back.
        const int back = stack_.index();
        for (qsizetype i = 0; i < dropped.steps.size(); ++i) {
            const Dropped::Step& kept = dropped.steps[i];
            stack_.push(
                new ValueStep(*this, kept.text, 0, kept.serial, kept.changes, false, kept.lines));
            if (i + 1 == dropped.clean)
                stack_.setClean();
        }
        while (stack_.index() > back)
            stack_.undo();
    } else {
        // Pushing nothing drops the redo of the step: an obsolete command is not kept.
        auto* nothing = new QUndoCommand;
        nothing->setObsolete(true);
        stack_.push(nothing);
    }
    emit changed();
    return true;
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
    const bool wasOpen = depth_ > 0;
    depth_ = 0;
    clearOpen();
    stack_.clear();
    dropped_ = {};
    if (wasOpen)
        emit openStepCut();
}

void ValueHistory::markClean() {
    closeOpenStep();
    stack_.setClean();
}

void ValueHistory::apply(const ValueChanges& changes, bool undoing) {
    appliedColumn_ = changes.isEmpty() ? -1 : changes.column(0);
    const auto put = [&](qsizetype i) {
        const int vehicle = changes.vehicle(i);
        const int column = changes.column(i);
        if (column != appliedColumn_)
            appliedColumn_ = -1;
        state_.doc.setValue(vehicle, column, undoing ? changes.before(i) : changes.after(i));
        if (state_.events)
            state_.events->noteValue(vehicle, column);
        // A vehicle's values come one after another: one entry each, not one per value.
        if (applied_.isEmpty() || applied_.last() != vehicle)
            applied_.append(vehicle);
    };
    const ValueBatch batch(state_.events);
    if (state_.events)
        state_.events->expectValues(changes.size());
    if (undoing) {
        for (qsizetype i = changes.size(); i-- > 0;)
            put(i);
    } else {
        for (qsizetype i = 0; i < changes.size(); ++i)
            put(i);
    }
    std::sort(applied_.begin(), applied_.end());
    applied_.erase(std::unique(applied_.begin(), applied_.end()), applied_.end());
}

} // namespace vexkor
