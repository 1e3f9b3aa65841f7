#pragma once

#include "handling/record_tables.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <QVector>

#include <memory>

namespace vexkor {

class ProgramState;

// A step that changes the document's lines rather than values in them (a vehicle added):
// it takes its lines out and puts them back itself.
class LineStep {
public:
    LineStep() = default;
    virtual ~LineStep() = default;
    LineStep(const LineStep&) = delete;
    LineStep& operator=(const LineStep&) = delete;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

// The values a step changed, each with its text before and after it. The texts of all of
// them lie in one block, so a step over many vehicles is read in order, not as a string
// per value somewhere on the heap.
class ValueChanges {
public:
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    int vehicle(qsizetype i) const { return entries_[i].vehicle; }
    int column(qsizetype i) const { return entries_[i].column; }
    qint64 cell(qsizetype i) const { return cellKey(vehicle(i), column(i)); }
    // Valid until the changes change.
    QStringView before(qsizetype i) const {
        const Entry& e = entries_[i];
        return QStringView(texts_).mid(e.at, e.beforeSize);
    }
    QStringView after(qsizetype i) const {
        const Entry& e = entries_[i];
        return QStringView(texts_).mid(e.at + e.beforeSize, e.afterSize);
    }
    // The texts come from elsewhere, not from these changes.
    void append(int vehicle, int column, QStringView before, QStringView after);
    void setAfter(qsizetype i, QStringView after);
    // The entry of the cell, -1 for none.
    qsizetype find(int vehicle, int column) const;
    // Every value ends as it began; every value ends otherwise.
    bool changesNothing() const;
    bool changesEach() const;
    // Those that do go, and the block is packed again.
    void dropUnchanged();

private:
    struct Entry {
        qint32 vehicle;
        qint32 column;
        qsizetype at; // the text before, the text after right behind it
        qint32 beforeSize;
        qint32 afterSize;
    };
    QVector<Entry> entries_;
    QString texts_;
    qsizetype unused_ = 0; // texts left behind by setAfter
};

// Undo and redo of the user's value changes. Every value stored while changes are tracked
// joins the step that is open, or makes a step of its own; showing a vehicle (changes not
// tracked) never makes one. Undo and redo put back the texts exactly as they were.
class ValueHistory : public QObject {
    Q_OBJECT
public:
    explicit ValueHistory(ProgramState& state, QObject* parent = nullptr);
    ~ValueHistory() override;

    // Everything stored until the matching endStep is one step. Opens nest: an inner one
    // joins the outer. Two steps pushed one after the other with the same non-zero merge
    // key become one (typing into one field).
    void beginStep(const QString& text, qint64 mergeKey = 0);
    void endStep();
    bool stepOpen() const { return depth_ > 0; }

    // The step an undo would take back next, as a number no later step has; 0 for none.
    qint64 topStep() const;
    // Takes that step back as if it had never been made: its values go back, no undo or
    // redo is left of it, and what could be redone before it can be redone again. False
    // when it is no longer the top step or a step is open.
    bool withdrawStep(qint64 step);

    // The step, done already, as a step of its own (never merged with another); a step
    // that is open is closed first.
    void pushLineStep(const QString& text, std::shared_ptr<LineStep> step);

    // Called for every value stored while changes are tracked.
    void record(int vehicle, int column, QStringView before, QStringView after);

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    // A load: nothing to go back to.
    void clear();
    // A save: this state is the one on disk.
    void markClean();
    bool isClean() const { return stack_.isClean(); }
    int count() const { return stack_.count(); }
    QString undoText() const { return stack_.undoText(); }
    QString redoText() const { return stack_.redoText(); }
    QUndoStack& stack() { return stack_; }

    // The vehicles the last undo or redo changed, in ascending order.
    const QVector<int>& appliedVehicles() const { return applied_; }
    // The one column it changed, or -1 for several.
    int appliedColumn() const { return appliedColumn_; }

    // Used by the steps.
    void apply(const ValueChanges& changes, bool undoing);

signals:
    // An undo or redo has put values back; appliedVehicles() names whose.
    void stepApplied();
    // Undo or redo became possible or impossible, or their texts changed.
    void changed();
    // An undo, a redo, a save or a load closed a step that was still open: whoever opened
    // it adds nothing more to it.
    void openStepCut();

private:
    void closeOpenStep();
    void keepRedo(qint64 serial);

    ProgramState& state_;
    QUndoStack stack_;
    int depth_ = 0;
    QString openText_;
    qint64 openKey_ = 0;
    ValueChanges open_;
    // The entry of a cell in open_, -1 for none. While the cells come in ascending order (a
    // run over the vehicles) they are searched in open_ itself; from the first one out of
    // order on, in openIndex_.
    qsizetype openEntry(qint64 cell);
    void clearOpen();
    bool openAscending_ = true;
    QHash<qint64, qsizetype> openIndex_; // cell -> its entry in open_
    QVector<int> applied_;
    int appliedColumn_ = -1;
    qint64 lastSerial_ = 0;
    // The steps the last new step made impossible to redo.
    struct Dropped {
        struct Step {
            QString text;
            qint64 serial = 0;
            ValueChanges changes;
            std::shared_ptr<LineStep> lines;
        };
        qint64 by = 0; // that new step
        QVector<Step> steps;
        qsizetype clean = -1; // after how many of them the state on disk was
    };
    Dropped dropped_;
};

} // namespace vexkor
