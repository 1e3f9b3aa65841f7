#include "handling/vehicle_table.h"

#include "core/german_numbers.h"
#include "core/line_view.h"
#include "core/text_forms.h"
#include "handling/field_catalogue.h"

#include <algorithm>
#include <array>
#include <bit>

namespace vexkor {
namespace {

inline bool isGap(char16_t c) {
    return c <= 32;
}

using Found = std::array<std::pair<qsizetype, qsizetype>, kColumnCount>;

// Where the values of a vehicle line stand; returns how many it holds. Column 35 is the rest
// of the line, trimmed: whitespace inside it stays.
template <class Ch> int findValues(const Ch* text, qsizetype size, Found& found) {
    const auto gapAt = [text](qsizetype i) { return isGap(text[i]); };
    int values = 0;
    qsizetype pos = 0; // start of the remaining text
    for (int c = 0; c < kColumnCount - 1; ++c) {
        qsizetype start = pos;
        while (start < size && gapAt(start))
            ++start;
        if (start == size)
            return values; // the rest is whitespace: this and every later column stay empty
        qsizetype end = start;
        while (end < size && !gapAt(end))
            ++end;
        found[static_cast<std::size_t>(values++)] = {start, end};
        pos = end;
    }
    qsizetype first = pos;
    while (first < size && gapAt(first))
        ++first;
    qsizetype last = size;
    while (last > first && gapAt(last - 1))
        --last;
    if (last > first)
        found[static_cast<std::size_t>(values++)] = {first, last};
    return values;
}

} // namespace

QString HandlingDocument::lineValue(const Row& row, int column) const {
    if (column >= row.values)
        return {};
    const Span at = spanOf(row, column);
    return PointsToCommas(lineOf(row).mid(at.start, at.end - at.start).toString());
}

QString HandlingDocument::lineGap(const Row& row, int column) const {
    if (column >= row.values)
        return {};
    const Span at = spanOf(row, column);
    return lineOf(row).mid(at.gap, at.start - at.gap).toString();
}

LineView HandlingDocument::cellText(int vehicle, int column, bool* stored) const {
    *stored = false;
    if (column >= kColumnCount) {
        int i = 0;
        const SectionRow* row = sectionRow(vehicle, column, &i);
        if (!row)
            return {};
        *stored = (row->stored & bit(i)) != 0;
        if (*stored)
            return QStringView(*sectionTexts_.constFind(key(vehicle, column)));
        return sectionFileText(*row, i);
    }
    if (!hasRow(vehicle) || column < 0)
        return {};
    const Row& row = rows_[vehicle];
    *stored = (row.stored & bit(column)) != 0;
    if (*stored)
        return *storedText(row, column);
    if (column >= row.values)
        return {};
    const Span at = spanOf(row, column);
    return lineOf(row).mid(at.start, at.end - at.start);
}

QString HandlingDocument::value(int vehicle, int column) const {
    bool stored = false;
    const LineView text = cellText(vehicle, column, &stored);
    if (text.isEmpty())
        return {};
    return stored ? text.toString() : PointsToCommas(text.toString());
}

LineView HandlingDocument::textView(int vehicle, int column) const {
    bool stored = false;
    return cellText(vehicle, column, &stored);
}

std::optional<double> HandlingDocument::number(int vehicle, int column) const {
    bool stored = false;
    const LineView text = cellText(vehicle, column, &stored);
    // A stored text is the program's own, always UTF-16, in display form.
    return stored ? parseDecimal(text.utf16()) : asUtf16(text, parseDecimalOfFileForm);
}

int HandlingDocument::valuesHeld(int vehicle) const {
    if (!hasRow(vehicle))
        return 0;
    int held = rows_[vehicle].values;
    while (held < kColumnCount && !textView(vehicle, held).isEmpty())
        ++held;
    return held;
}

QString HandlingDocument::gap(int vehicle, int column) const {
    if (!hasRow(vehicle) || column < 0 || column >= kColumnCount)
        return {};
    return lineGap(rows_[vehicle], column);
}

void HandlingDocument::setValue(int vehicle, int column, QStringView text) {
    if (column >= kColumnCount) {
        int i = 0;
        const SectionRow* row = sectionRow(vehicle, column, &i);
        // Never padded, and a text that is no number is never written over.
        if (!row || i >= row->values || (row->readOnly & bit(i)))
            return;
        const qint64 k = key(vehicle, column);
        sectionTexts_.insert(k, text.toString());
        SectionRow& stored = sections_[static_cast<std::size_t>(row - sections_.data())];
        stored.stored |= bit(i);
        const auto saved = sectionSaved_.constFind(k);
        const bool differs =
            saved != sectionSaved_.constEnd() ? text != *saved : sectionDiffers(stored, i, text);
        if (differs)
            stored.changed |= bit(i);
        else
            stored.changed &= ~bit(i);
        forgetChangedKeys();
        return;
    }
    if (!hasRow(vehicle) || column < 0)
        return;
    Row& row = rows_[vehicle];
    if (!row.texts) {
        texts_.emplace_back();
        row.texts = static_cast<quint32>(texts_.size());
    }
    // Known at the store, so a step that takes every change back leaves nothing to search.
    // Judged first: the text may be one of the row's own.
    const std::optional<QStringView> saved = savedText(row, column);
    const bool changed = differs(row, column, text, saved ? &*saved : nullptr);
    RowTexts& texts = texts_[row.texts - 1];
    const auto at = static_cast<qsizetype>(std::popcount(row.stored & (bit(column) - 1)));
    if (row.stored & bit(column)) {
        texts.now.replace(at, text);
    } else {
        texts.now.insert(at, text);
        row.stored |= bit(column);
        ++storedCount_;
    }
    if (changed)
        row.changed |= bit(column);
    else
        row.changed &= ~bit(column);
    forgetChangedKeys();
}

void HandlingDocument::markSaved() {
    savedLinesAdded_ = linesAdded_;
    for (Row& row : rows_) {
        row.changed = 0;
        if (row.texts) {
            RowTexts& texts = texts_[row.texts - 1];
            texts.saved = texts.now;
            texts.savedBits = row.stored;
        }
    }
    sectionSaved_ = sectionTexts_;
    for (SectionRow& row : sections_)
        row.changed = 0;
    forgetChangedKeys();
}

const HandlingDocument::ChangedValues& HandlingDocument::changedValues() const {
    if (changedKeysKnown_)
        return changed_;
    if (!hasChanges()) {
        changed_ = {};
        changedKeysKnown_ = true;
        return changed_;
    }
    // The texts lie with their rows, in column order: one pass, no look-up.
    ChangedValues changes;
    for (int v = 0; v < rows_.size(); ++v) {
        const Row& row = rows_[v];
        if (!row.changed)
            continue;
        const RowTexts& texts = texts_[row.texts - 1];
        qsizetype i = 0;
        for (int c = 0; row.stored >> c; ++c) {
            if (!(row.stored & bit(c)))
                continue;
            if (row.changed & bit(c)) {
                changes.keys.append(key(v, c));
                changes.now.append(texts.now.at(i));
            }
            ++i;
        }
    }
    const auto sections = changedSectionValues();
    if (!sections.empty()) {
        // Both lists are ascending: a merge keeps the keys in order.
        ChangedValues merged;
        merged.keys.reserve(changes.keys.size() + static_cast<qsizetype>(sections.size()));
        merged.now.reserve(merged.keys.capacity());
        qsizetype a = 0;
        std::size_t b = 0;
        while (a < changes.keys.size() || b < sections.size()) {
            if (b == sections.size() ||
                (a < changes.keys.size() && changes.keys[a] < sections[b].first)) {
                merged.keys.append(changes.keys[a]);
                merged.now.append(changes.now[a]);
                ++a;
            } else {
                merged.keys.append(sections[b].first);
                merged.now.append(sections[b].second);
                ++b;
            }
        }
        changes = std::move(merged);
    }
    changed_ = std::move(changes);
    changedKeysKnown_ = true;
    return changed_;
}

QString HandlingDocument::savedValue(int vehicle, int column) const {
    if (column >= kColumnCount) {
        int i = 0;
        const SectionRow* row = sectionRow(vehicle, column, &i);
        if (!row)
            return {};
        const auto it = sectionSaved_.constFind(key(vehicle, column));
        if (it != sectionSaved_.constEnd())
            return *it;
        return PointsToCommas(sectionFileText(*row, i).toString());
    }
    if (!hasRow(vehicle) || column < 0)
        return {};
    if (const auto saved = savedText(rows_[vehicle], column))
        return saved->toString();
    return lineValue(rows_[vehicle], column);
}

bool HandlingDocument::isChanged(int vehicle, int column) const {
    if (column >= kColumnCount) {
        int i = 0;
        const SectionRow* row = sectionRow(vehicle, column, &i);
        return row && (row->changed & bit(i));
    }
    if (!hasRow(vehicle) || column < 0)
        return false;
    return (rows_[vehicle].changed & bit(column)) != 0;
}

bool HandlingDocument::hasChanges() const {
    return linesChanged() ||
           std::any_of(rows_.cbegin(), rows_.cend(), [](const Row& row) { return row.changed; }) ||
           std::any_of(sections_.cbegin(), sections_.cend(),
                       [](const SectionRow& row) { return row.changed; });
}

bool HandlingDocument::differs(const Row& row, int column, QStringView now,
                               const QStringView* saved) const {
    if (saved)
        return now != *saved;
    // Against the line's text without making a copy of it: points there read as commas.
    if (column >= row.values)
        return !now.isEmpty();
    const Span at = spanOf(row, column);
    return !readsAs(lineOf(row).mid(at.start, at.end - at.start), now);
}

bool HandlingDocument::readsAs(LineView fileText, QStringView display) {
    if (fileText.size() != display.size())
        return false;
    for (qsizetype i = 0; i < fileText.size(); ++i) {
        const char16_t c = fileText[i] == u'.' ? u',' : fileText[i];
        if (c != display[i].unicode())
            return false;
    }
    return true;
}

void HandlingDocument::dropStoredTexts(Row& row) {
    if (!row.texts)
        return;
    storedCount_ -= std::popcount(row.stored);
    texts_[row.texts - 1] = {};
    row.stored = 0;
    row.changed = 0;
}

std::optional<QStringView> HandlingDocument::storedText(const Row& row, int column) const {
    if (!(row.stored & bit(column)))
        return std::nullopt;
    return texts_[row.texts - 1].now.at(std::popcount(row.stored & (bit(column) - 1)));
}

std::optional<QStringView> HandlingDocument::savedText(const Row& row, int column) const {
    if (!row.texts)
        return std::nullopt;
    const RowTexts& texts = texts_[row.texts - 1];
    if (!(texts.savedBits & bit(column)))
        return std::nullopt;
    return texts.saved.at(std::popcount(texts.savedBits & (bit(column) - 1)));
}

void HandlingDocument::resetRows(qsizetype count) {
    linesAdded_ = 0;
    savedLinesAdded_ = 0;
    rows_ = QVector<Row>(count);
    spans_.clear();
    wideSpans_.clear();
    packed_.clear();
    // A game's line takes a byte a value here: room for them all at once, not by doubling.
    packed_.reserve(count * kColumnCount);
    texts_.clear();
    storedCount_ = 0;
    ownLines_.clear();
    clearSections();
}

void HandlingDocument::keepSpans(Row& row, qsizetype lineSize,
                                 const std::pair<qsizetype, qsizetype>* found) {
    // A byte a value (its gap and its length, 4 bits each) where every one is short, as in
    // the game's lines; 16-bit offsets where one is not, 32 bits for lines beyond those.
    bool packs = true;
    qsizetype end = 0;
    for (int c = 0; c < row.values && packs; ++c) {
        packs = found[c].first - end < 15 && found[c].second - found[c].first < 15;
        end = found[c].second;
    }
    if (packs) {
        row.form = SpanForm::Packed;
        row.firstSpan = static_cast<quint32>(packed_.size());
        packed_.resize(packed_.size() + row.values);
        quint8* to = packed_.data() + row.firstSpan;
        end = 0;
        for (int c = 0; c < row.values; ++c) {
            to[c] = static_cast<quint8>((found[c].first - end) << 4 |
                                        (found[c].second - found[c].first));
            end = found[c].second;
        }
        return;
    }
    const bool wide = lineSize > 0xFFFF;
    row.form = wide ? SpanForm::Wide : SpanForm::Offsets;
    row.firstSpan = static_cast<quint32>(wide ? wideSpans_.size() : spans_.size());
    for (int c = 0; c < row.values; ++c) {
        if (wide) {
            wideSpans_.append(static_cast<quint32>(found[c].first));
            wideSpans_.append(static_cast<quint32>(found[c].second));
        } else {
            spans_.append(static_cast<quint16>(found[c].first));
            spans_.append(static_cast<quint16>(found[c].second));
        }
    }
}

LineView HandlingDocument::lineOf(const Row& row) const {
    if (row.ownLine) {
        const auto it = ownLines_.constFind(static_cast<int>(&row - rows_.constData()));
        return it == ownLines_.constEnd() ? LineView() : LineView(*it);
    }
    return LB_D.fileText(row.lineStart, row.lineSize);
}

void HandlingDocument::rebuildIntoLines(int vehicle) {
    if (!hasRow(vehicle) || vehicle >= LB_IDL.size())
        return;
    const int at = LB_IDL.lineOf(vehicle);
    if (at < 0 || at >= LB_D.size())
        return;
    const Row& row = rows_[vehicle];
    if (!row.stored && !row.hasComma && !row.ownLine && LB_D.isFileLine(at) &&
        LB_D.fileStart(at) == row.lineStart) {
        // Unedited and still the file's: at most what follows the last value goes.
        if (!row.endsAtValue)
            LB_D.shorten(at, row.values == 0 ? 0 : spanOf(row, row.values - 1).end);
        return;
    }
    LB_D.replace(at, rebuiltLine(vehicle));
}

HandlingDocument::Span HandlingDocument::spanOf(const Row& row, int column) const {
    if (row.form == SpanForm::Packed) {
        const quint8* p = packed_.constData() + row.firstSpan;
        quint32 pos = 0;
        for (int c = 0; c < column; ++c)
            pos += (p[c] >> 4) + (p[c] & 15);
        const quint32 start = pos + (p[column] >> 4);
        return {pos, start, start + (p[column] & 15)};
    }
    const qsizetype i = row.firstSpan + 2 * static_cast<qsizetype>(column);
    const auto at = [&](qsizetype k) -> quint32 {
        return row.form == SpanForm::Wide ? wideSpans_[k] : spans_[k];
    };
    return {column == 0 ? 0 : at(i - 1), at(i), at(i + 1)};
}

bool HandlingDocument::split(int vehicle, const QString& line) {
    if (!hasRow(vehicle))
        return true;
    // The vehicle's own line of LB_D needs no copy; any other text is kept with the row.
    const int at = vehicle < LB_IDL.size() ? LB_IDL.lineOf(vehicle) : -1;
    if (at >= 0 && at < LB_D.size() && LB_D.isFileLine(at) && LB_D.view(at) == LineView(line))
        return splitLine(vehicle);
    const bool complete = splitRow(vehicle, LineView(*ownLines_.insert(vehicle, line)));
    rows_[vehicle].ownLine = true;
    return complete;
}

bool HandlingDocument::splitLine(int vehicle) {
    if (!hasRow(vehicle))
        return true;
    const int at = vehicle < LB_IDL.size() ? LB_IDL.lineOf(vehicle) : -1;
    if (at < 0 || at >= LB_D.size())
        return split(vehicle, QString());
    if (!LB_D.isFileLine(at))
        return split(vehicle, LB_D.at(at));
    ownLines_.remove(vehicle);
    const bool complete = splitRow(vehicle, LB_D.view(at));
    rows_[vehicle].lineStart = LB_D.fileStart(at);
    rows_[vehicle].lineSize = LB_D.fileSize(at);
    return complete;
}

bool HandlingDocument::splitRow(int vehicle, LineView line) {
    forgetChangedKeys();
    Row& row = rows_[vehicle];
    const quint32 texts = row.texts;
    dropStoredTexts(row);
    row = Row();
    row.texts = texts;
    Found found{};
    const int values =
        line.isLatin1() ? findValues(reinterpret_cast<const unsigned char*>(line.latin1().data()),
                                     line.size(), found)
                        : findValues(line.utf16().utf16(), line.size(), found);
    row.values = static_cast<quint8>(values);
    row.endsAtValue = values == 0 ? line.isEmpty() : found[values - 1].second == line.size();
    row.hasComma = line.contains(u",");
    keepSpans(row, line.size(), found.data());
    return row.values == kColumnCount;
}

QString HandlingDocument::rebuiltLine(int vehicle) const {
    if (!hasRow(vehicle))
        return {};
    const Row& row = rows_[vehicle];
    if (!row.stored) {
        // Unedited: the line up to its last value, commas as points.
        const qsizetype end = row.values == 0 ? 0 : spanOf(row, row.values - 1).end;
        const LineView read = lineOf(row);
        if (end == read.size() && !row.hasComma)
            return read.toString();
        return CommasToPoints(read.mid(0, end).toString());
    }
    const LineView whole = lineOf(row);
    QString line;
    line.reserve(whole.size() + 2 * kColumnCount);
    for (int c = 0; c < kColumnCount; ++c) {
        LineView space;
        LineView text;
        if (c < row.values) {
            const Span at = spanOf(row, c);
            space = whole.mid(at.gap, at.start - at.gap);
            text = whole.mid(at.start, at.end - at.start);
        }
        if (row.stored & bit(c)) {
            text = QStringView(*storedText(row, c));
        }
        // A value stored into an empty column of a short line has no gap of its own; one
        // space keeps it from being glued to the value before.
        if (c > 0 && space.isEmpty() && !text.isEmpty())
            line += QLatin1Char(' ');
        else
            space.appendTo(line);
        text.appendTo(line);
    }
    // Commas only ever stand in values, gaps are whitespace.
    return CommasToPoints(std::move(line));
}

bool isVehicleLine(const QString& line) {
    return !line.isEmpty() && startsVehicleLine(line.front().unicode());
}

QStringList VehicleLineList::toStringList() const {
    QStringList texts;
    texts.reserve(size());
    for (const qint32 line : lines_)
        texts.append(QString::number(line));
    return texts;
}

void IndexVehicleLines(HandlingDocument& doc) {
    IndexVehicleLines(doc, sortLines(doc.LB_D).vehicles);
}

void IndexSectionLines(HandlingDocument& doc) {
    doc.indexSections();
}

void IndexSectionLines(HandlingDocument& doc, const std::vector<qint32>& candidates) {
    doc.indexSections(&candidates);
}

LineSorts sortLines(const DocumentLines& lines) {
    LineSorts sorts;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const char16_t first = lines.firstChar(n);
        if (startsVehicleLine(first))
            sorts.vehicles.push_back(static_cast<qint32>(n));
        else if (first && sectionOfSign(QChar(first)))
            sorts.sections.push_back(static_cast<qint32>(n));
    }
    return sorts;
}

void IndexVehicleLines(HandlingDocument& doc, std::vector<qint32> vehicleLines) {
    doc.LB_IDL.assign(std::move(vehicleLines));
    doc.resetRows(doc.LB_IDL.size());
}

bool SplitVehicleLine(HandlingDocument& doc, const QString& line, int vehicle) {
    return doc.split(vehicle, line);
}

QString missingColumnText(const QString& vehicleName, int valuesHeld, int column) {
    return QStringLiteral("Die Zeile von \u201E%1\u201C hat nur %2 der 36 Werte; \u201E%3\u201C "
                          "fehlt ihr. Damit kein Wert an die Stelle eines anderen rückt, wird "
                          "hier nichts angefügt.")
        .arg(vehicleName.left(64))
        .arg(valuesHeld)
        .arg(helpItem(column));
}

QString incompleteLineWarning(const QString& vehicleName) {
    return QStringLiteral(
               "Achtung: Vermutlich unvollständige und daher fehlerhafte Werte-Angaben  für '") +
           vehicleName + QStringLiteral("'.");
}

void RebuildVehicleLines(HandlingDocument& doc) {
    for (int i = 0; i < doc.vehicleCount() && doc.hasRow(i); ++i)
        doc.rebuildIntoLines(i);
    doc.forEachRebuiltSection([&doc](int lineIndex, const QString& line) {
        if (lineIndex >= 0 && lineIndex < doc.LB_D.size())
            doc.LB_D.replace(lineIndex, line);
    });
}

} // namespace vexkor
