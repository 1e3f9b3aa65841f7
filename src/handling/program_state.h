#pragma once

#include "core/document_lines.h"
#include "core/line_file.h"
#include "handling/packed_texts.h"
#include "handling/record_tables.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vexkor {

class DocumentEvents;

// The 36 texts of one vehicle, for copies kept outside the document (tunings, compare).
using VehicleRow = std::array<QString, kColumnCount>;

// LB_IDL: vehicle i -> the index of its line in LB_D. Kept as numbers, four bytes a vehicle;
// an entry still reads as the decimal text it stands for.
class VehicleLineList {
public:
    qsizetype size() const { return static_cast<qsizetype>(lines_.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return lines_.empty(); }
    void clear() { lines_.clear(); }
    void reserve(qsizetype n) { lines_.reserve(static_cast<std::size_t>(n)); }
    // The line of vehicle i, without a text made.
    int lineOf(qsizetype i) const { return lines_[static_cast<std::size_t>(i)]; }
    QString operator[](qsizetype i) const { return QString::number(lineOf(i)); }
    QString at(qsizetype i) const { return (*this)[i]; }
    // As QStringList::value: empty outside the list.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }
    void appendLine(int line) { lines_.push_back(line); }
    void removeLast() { lines_.pop_back(); }
    // Every line from `from` on moved by `by` (a line put in or taken out before them).
    void shiftFrom(int from, int by) {
        for (qint32& line : lines_) {
            if (line >= from)
                line += by;
        }
    }
    void setLineOf(qsizetype i, int line) { lines_[static_cast<std::size_t>(i)] = line; }
    void assign(std::vector<qint32> lines) { lines_ = std::move(lines); }
    void append(const QString& decimal) { appendLine(decimal.toInt()); }
    QStringList toStringList() const;
    bool operator==(const QStringList& texts) const { return toStringList() == texts; }

private:
    std::vector<qint32> lines_;
};

// The loaded handling file. The vehicle table (the values and the whitespace before each)
// is not kept as 72 texts per vehicle: each vehicle keeps where its line stands in the file's
// bytes (LB_D keeps them as read) and where its values start and end in it, so it costs a
// few bytes more than its line.
// Stored values live beside it until the next load.
//
// The section lines ("!", "%", "$", "^") are kept the same way: each attached one is split
// into its id and values, and its values are cells of the record it names (see
// record_tables.h for the addressing). value(), setValue(), savedValue(), isChanged() and
// the changed keys take every cell; valuesHeld() and gap() the vehicle line's.
class HandlingDocument {
public:
    DocumentLines LB_D;     // the file's lines, without line breaks
    VehicleLineList LB_IDL; // vehicle i -> index of its line in LB_D
    // The file began with a byte-order mark: not part of the first line, written back.
    bool byteOrderMark = false;

    int vehicleCount() const { return static_cast<int>(LB_IDL.size()); }
    // A vehicle row exists (IndexVehicleLines made one per vehicle line).
    bool hasRow(int vehicle) const { return vehicle >= 0 && vehicle < rows_.size(); }

    // Display form (decimal comma); empty outside the table.
    QString value(int vehicle, int column) const;
    // The value's text without a copy, valid until the document changes: the stored text,
    // or the line's in file form (decimal point).
    LineView textView(int vehicle, int column) const;
    // parseDecimal of value(), read without making the text.
    std::optional<double> number(int vehicle, int column) const;
    // How many values the vehicle's line holds, from column 0 on: those it was read with and
    // the ones after them that hold a text now (a whole tuning stored into a short line). A
    // value stored further on would land in the place of the first one missing.
    int valuesHeld(int vehicle) const;
    // The exact whitespace that stood before the value in the line.
    QString gap(int vehicle, int column) const;
    // Stores the text as it is, without touching any flag.
    void setValue(int vehicle, int column, QStringView text);

    // The value as the file holds it since the load or the last save, display form.
    QString savedValue(int vehicle, int column) const;
    // The value differs from savedValue: the next save writes it anew.
    bool isChanged(int vehicle, int column) const;
    // Calls f(vehicle, column, current text) for every changed value, by vehicle and then
    // column. f must not store values.
    template <class F> void forEachChange(F&& f) const {
        // A copy of the lists (they are shared, not copied): a store drops the document's.
        const ChangedValues changes = changedValues();
        for (qsizetype i = 0; i < changes.keys.size(); ++i) {
            const qint64 k = changes.keys[i];
            f(cellRecord(k), cellColumn(k), changes.now[i]);
        }
    }
    // How many values hold a stored text, changed or not.
    qsizetype storedCount() const { return storedCount_ + sectionTexts_.size(); }
    // Every changed value as cellKey(record, column), ascending.
    const QVector<qint64>& changedKeys() const { return changedValues().keys; }
    // The file at HandlingPath now holds the values as they are: a save into it wrote them.
    void markSaved();
    // Some value differs from savedValue; stops at the first.
    bool hasChanges() const;

    // Lines added to the document (a vehicle taken from another file, added_lines.cpp): the
    // vehicle line after the last vehicle line, as the last vehicle, and each section line
    // after the last line of its section (at the end where the file has none). Returns where
    // the lines went in LB_D, ascending. The values stored in the document stay.
    QVector<int> addVehicleLines(const QString& vehicleLine, const QStringList& sectionLines);
    // Takes the lines of the last addVehicleLines out again; the vehicle is the last one.
    void removeVehicleLines(const QVector<int>& lines);
    // Lines were added or taken out since the load or the last save into the file.
    bool linesChanged() const { return linesAdded_ != savedLinesAdded_; }
    // Vehicles added since then, less those taken out again (below 0: fewer than then).
    int vehiclesAdded() const { return linesAdded_ - savedLinesAdded_; }

    // Used by IndexVehicleLines, SplitVehicleLine and RebuildVehicleLines.
    void resetRows(qsizetype count);
    // Returns false when the line holds fewer than 36 values.
    bool split(int vehicle, const QString& line);
    // The same for the vehicle's own line of LB_D, read in place.
    bool splitLine(int vehicle);
    // The line as the rebuild writes it.
    QString rebuiltLine(int vehicle) const;
    // Puts the rebuilt line into LB_D, keeping the text the row was split from.
    void rebuildIntoLines(int vehicle);

    // Section lines. Splits every "!", "%", "$" and "^" line of LB_D and attaches it to the
    // vehicle its id names (the first of that name) or, for "^", to the anim group of its
    // number; a second line of a kind for the same record, and a line whose id names none,
    // stay text. Called by the load once the vehicle lines are split.
    // `candidates`: the lines that may be section lines, ascending (all lines without it).
    void indexSections(const std::vector<qint32>* candidates = nullptr);
    // The record's line of that section in LB_D, -1 for none.
    int sectionLine(int record, RecordKind kind) const;
    bool hasSection(int record, RecordKind kind) const { return sectionLine(record, kind) >= 0; }
    // How many of the section's values its line holds: fewer in a short line, never more
    // than the table has. 0 without the line.
    int sectionValuesHeld(int record, RecordKind kind) const;
    // The line goes on after the section's last value; the rest is kept as it stands.
    bool sectionLineLonger(int record, RecordKind kind) const;
    // What the page says of a short or long section line; empty for a complete one.
    QString sectionLineNote(int record, RecordKind kind) const;
    // The value's text in the file is no number ("0.1s"): shown, never stored into, never
    // rewritten.
    bool isReadOnly(int record, int column) const;
    // A value can be stored into the cell: a vehicle line's column, or a number its section
    // line holds.
    bool isEditable(int record, int column) const;
    // The anim groups the file defines, by group number, in the order of their lines.
    QVector<int> animGroups() const;
    // What lists and messages call the record: the vehicle's name, "Animationsgruppe 3".
    QString recordName(int record) const;
    // Lines of LB_D that look like section lines but belong to no record (see indexSections).
    QVector<int> unattachedSectionLines() const { return unattached_; }
    // A changed section line as the rebuild writes it; untouched ones stay as read. Calls
    // f(index in LB_D, line).
    template <class F> void forEachRebuiltSection(F&& f) const {
        for (const SectionRow& row : sections_) {
            if (row.stored)
                f(row.lineIndex, rebuiltSectionLine(row));
        }
    }

private:
    // How a row keeps where its values stand in its line.
    enum class SpanForm : quint8 {
        Packed,  // packed_: a byte a value, gap and length in 4 bits each
        Offsets, // spans_: start and end, 16 bits each
        Wide,    // wideSpans_: the same in 32 bits, for lines longer than 65,535
    };
    // A row's line is the place in LB_D's bytes it was split from; where it was split from a
    // text of its own (a line the program made), ownLines_ keeps that text.
    struct Row {
        quint32 lineStart = 0; // in LB_D's bytes
        quint32 lineSize = 0;
        quint32 firstSpan = 0; // where its values' places start, in the store of its form
        SpanForm form = SpanForm::Packed;
        quint8 values = 0;        // non-empty columns; they are always the first ones
        bool hasComma = false;    // the line holds a comma (written as a point)
        bool ownLine = false;     // its text is in ownLines_
        bool endsAtValue = false; // nothing follows the last value in the line
        quint32 texts = 0;        // 1 + its entry of texts_; 0: nothing stored yet
        quint64 stored = 0;       // bit c: column c holds a stored text
        quint64 changed = 0;      // bit c: that text differs from the file's
    };
    LineView lineOf(const Row& row) const;
    // The cell's text without a copy: its stored text (display form; *stored set) or the
    // file's (file form); empty where there is none.
    LineView cellText(int vehicle, int column, bool* stored) const;
    bool splitRow(int vehicle, LineView line);
    QString lineValue(const Row& row, int column) const;
    // The same with the value's stored text and its text at the last save (null: none).
    bool differs(const Row& row, int column, QStringView now, const QStringView* saved) const;
    // The file's text, its points read as commas, is the display text: no copy made.
    static bool readsAs(LineView fileText, QStringView display);
    QString lineGap(const Row& row, int column) const;
    static quint64 bit(int column) { return static_cast<quint64>(1) << column; }
    static qint64 key(int vehicle, int column) { return cellKey(vehicle, column); }

    struct SectionRow {
        quint32 lineStart = 0; // the line as split: its place in LB_D's bytes,
        quint32 lineSize = 0;
        QString ownLine; // or its text, for a line the program made
        bool own = false;
        qint32 lineIndex = -1; // in LB_D
        qint32 record = -1;
        RecordKind kind = RecordKind::Bike;
        quint8 values = 0;     // values read, at most the table's size
        bool longer = false;   // more than the table's values
        quint32 firstSpan = 0; // (start, end) of each value in sectionSpans_
        quint64 stored = 0;    // bit i: value i holds a stored text
        quint64 changed = 0;   // bit i: that text differs from the file's
        quint64 readOnly = 0;  // bit i: value i is no number
    };
    void clearSections();
    const SectionRow* sectionRow(int record, int column, int* index) const;
    LineView sectionText(const SectionRow& row) const;
    LineView sectionFileText(const SectionRow& row, int index) const;
    bool sectionDiffers(const SectionRow& row, int index, QStringView now) const;
    QString rebuiltSectionLine(const SectionRow& row) const;
    // The changed section values as (key, text), ascending.
    std::vector<std::pair<qint64, QStringView>> changedSectionValues() const;

    // The changed values and their texts, made once for each state of the document, so the
    // listeners of a step (change list, save summary, range check) share one pass over it.
    struct ChangedValues {
        QVector<qint64> keys;
        QVector<QStringView> now; // the stored texts, valid until the next store
    };
    const ChangedValues& changedValues() const;
    // Where value `column` of the row stands: its gap from `gap`, its text from `start` to
    // `end`.
    struct Span {
        quint32 gap;
        quint32 start;
        quint32 end;
    };
    Span spanOf(const Row& row, int column) const;
    void keepSpans(Row& row, qsizetype lineSize, const std::pair<qsizetype, qsizetype>* found);
    // Called by everything that changes the rows or the texts below.
    void forgetChangedKeys() {
        if (changedKeysKnown_) {
            changedKeysKnown_ = false;
            changed_ = {};
        }
    }

    QVector<Row> rows_;
    QHash<int, QString> ownLines_;
    QVector<quint8> packed_;
    QVector<quint16> spans_;
    QVector<quint32> wideSpans_;
    // The stored texts of a row, display form, in column order of its stored bits; and those
    // the last save wrote, in the order of savedBits. Kept with the row in a block each, so a
    // step over many vehicles goes through them in order, not through a string per value.
    struct RowTexts {
        PackedTexts now;
        PackedTexts saved;
        quint64 savedBits = 0;
    };
    std::vector<RowTexts> texts_;
    qsizetype storedCount_ = 0;
    std::optional<QStringView> storedText(const Row& row, int column) const;
    // The row holds no stored text any more (its entry of texts_ stays, empty).
    void dropStoredTexts(Row& row);
    std::optional<QStringView> savedText(const Row& row, int column) const;
    std::vector<SectionRow> sections_; // attached section lines, in file order
    QVector<quint32> sectionSpans_;
    QHash<qint64, qint32> sectionAt_;     // cellKey(record, table's first column) -> row
    QHash<qint64, QString> sectionTexts_; // as storedTexts_, for section values
    QHash<qint64, QString> sectionSaved_;
    QVector<int> unattached_;
    // Vehicles added less those taken out again, now and at the last save.
    int linesAdded_ = 0;
    int savedLinesAdded_ = 0;
    // Inserts the line into LB_D and moves the vehicles' line numbers behind it.
    void insertLine(int at, const QString& line);
    void removeLine(int at);
    // The section lines indexed anew after lines came or went, their stored values kept.
    void reindexSectionsKeepingValues(int droppedRecord = -1);
    mutable ChangedValues changed_;
    mutable bool changedKeysKnown_ = false;
};

class ValueHistory;

// Where a save wrote the document.
enum class SavedInto { Original, Copy };

// The state every window shares: the program folder, the handling file and its document.
// The main window keeps its own flags (value page, slider drag, a close waiting for a save).
class ProgramState {
public:
    HandlingDocument doc;
    // Told of every stored value; null where nobody listens.
    DocumentEvents* events = nullptr;
    // Takes every change made while TrackChanges is on; null where nothing is undone.
    ValueHistory* history = nullptr;

    const QString& ProgramDir() const { return programDir_; }
    // The help texts' folder; empty: Hilfe/ of ProgramDir.
    const QString& HelpDir() const { return helpDir_; }
    const QString& HandlingPath() const { return handlingPath_; }
    bool FileLoaded() const { return fileLoaded_; }
    bool Modified() const { return modified_; }
    bool TrackChanges() const { return trackChanges_; }
    // What the file at HandlingPath held when it was loaded or last saved into.
    const FileStamp& HandlingStamp() const { return handlingStamp_; }

    QString GetVehicleValue(int vehicle, int column) const;
    // Sets Modified while TrackChanges is on; the text the value holds already stores
    // nothing.
    void SetVehicleValue(int vehicle, int column, const QString& text);
    // The same for a section value (a cell of record_tables.h with a column from 36 on):
    // one undo step, told to the events, listed as a change. A value the line lacks or that
    // is no number in the file (isEditable false) stores nothing.
    QString GetSectionValue(int record, int column) const { return doc.value(record, column); }
    void SetSectionValue(int record, int column, const QString& text);
    void ClearModified() { modified_ = false; }
    // The program starts in programDir with no file and nothing to track.
    void resetForStart(const QString& programDir) {
        programDir_ = programDir;
        handlingPath_.clear();
        fileLoaded_ = false;
        modified_ = false;
        trackChanges_ = false;
    }
    // The file at path was read and holds what stamp says.
    void markLoaded(const QString& path, const FileStamp& stamp) {
        handlingPath_ = path;
        handlingStamp_ = stamp;
        fileLoaded_ = true;
    }
    // The loaded path was judged again (the options changed): only a valid one may be saved
    // into.
    void recheckLoadedPath(bool valid) { fileLoaded_ = valid; }
    // The file at HandlingPath was just written and holds what stamp says.
    void markWritten(const FileStamp& stamp) { handlingStamp_ = stamp; }
    // Edits from here on count as changes (and go into the history).
    void startTrackingChanges() { trackChanges_ = true; }
    void stopTrackingChanges() { trackChanges_ = false; }
    // The history moved: unsaved exactly when it is away from its clean state.
    void setModifiedFromHistory(bool awayFromClean) { modified_ = awayFromClean; }
    // A take-back puts the flag back to what it was before the undone press.
    void restoreModified(bool before) { modified_ = before; }
    // A save wrote the document: nothing is unsaved, and undo counts from here. Only a save
    // into the original makes it the file that the change list, the save summary and the
    // range guard compare with; a copy leaves the game's file as it was.
    void markSaved(SavedInto where);
    // What closing or loading would lose: Modified, and a value that differs from the file
    // (edits typed back to the file's text lose nothing).
    bool hasUnsavedChanges() const { return modified_ && doc.hasChanges(); }
    QString GetProgramDir() const { return programDir_; }
    // The help texts are read from folder (an installed program keeps them apart).
    void useHelpDir(const QString& folder) { helpDir_ = folder; }

private:
    friend class TrackChangesScope;
    void store(int record, int column, const QString& text);
    QString programDir_;
    QString helpDir_;
    QString handlingPath_;
    bool fileLoaded_ = false;
    bool modified_ = false;
    bool trackChanges_ = false;
    FileStamp handlingStamp_;
};

// Sets TrackChanges for as long as it lives and puts back what it was: showing a vehicle
// counts as no change, a copy in the compare window always as one.
class TrackChangesScope {
public:
    TrackChangesScope(ProgramState& state, bool track)
        : state_(state), before_(state.trackChanges_) {
        state.trackChanges_ = track;
    }
    ~TrackChangesScope() { state_.trackChanges_ = before_; }
    TrackChangesScope(const TrackChangesScope&) = delete;
    TrackChangesScope& operator=(const TrackChangesScope&) = delete;

private:
    ProgramState& state_;
    bool before_;
};

} // namespace vexkor
