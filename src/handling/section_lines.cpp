#include "core/line_view.h"
#include "core/text_forms.h"
#include "handling/program_state.h"
#include "handling/range_guard.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace vexkor {
namespace {

inline bool isGap(char16_t c) {
    return c <= 32;
}

// A group number as the file writes it: digits only.
int groupNumber(LineView id) {
    if (id.isEmpty() || id.size() > 4)
        return -1;
    int n = 0;
    for (qsizetype i = 0; i < id.size(); ++i) {
        const char16_t c = id[i];
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n <= kMaxAnimGroup ? n : -1;
}

} // namespace

void HandlingDocument::clearSections() {
    sections_.clear();
    sectionSpans_.clear();
    sectionAt_.clear();
    sectionTexts_.clear();
    sectionSaved_.clear();
    unattached_.clear();
    forgetChangedKeys();
}

void HandlingDocument::indexSections(const std::vector<qint32>* candidates) {
    clearSections();

    struct Found {
        qsizetype line;
        const RecordTable* table;
        LineView id; // in LB_D's line
        qsizetype idEnd;
    };
    std::vector<Found> found;
    const qsizetype lines = candidates ? static_cast<qsizetype>(candidates->size()) : LB_D.size();
    for (qsizetype k = 0; k < lines; ++k) {
        const qsizetype n = candidates ? (*candidates)[static_cast<std::size_t>(k)] : k;
        const char16_t sign = LB_D.firstChar(n);
        const RecordTable* table = sign ? sectionOfSign(QChar(sign)) : nullptr;
        if (!table)
            continue;
        const LineView text = LB_D.view(n);
        qsizetype start = 1;
        while (start < text.size() && isGap(text[start]))
            ++start;
        qsizetype end = start;
        while (end < text.size() && !isGap(text[end]))
            ++end;
        found.push_back({n, table, text.mid(start, end - start), end});
    }
    if (found.empty())
        return;

    // The vehicles the lines name, the first of each name; only the names asked for are
    // kept, so a big file with few section lines builds a small map.
    std::unordered_map<std::string_view, int> vehicleOf;
    std::deque<std::string> madeKeys;
    for (const Found& f : found) {
        if (f.table->kind != RecordKind::AnimGroup && !f.id.isEmpty())
            vehicleOf.emplace(textKey(f.id, madeKeys), -1);
    }
    if (!vehicleOf.empty()) {
        std::deque<std::string> nameKeys;
        for (int v = 0; v < rows_.size(); ++v) {
            const auto it = vehicleOf.find(textKey(textView(v, 0), nameKeys));
            nameKeys.clear();
            if (it != vehicleOf.end() && it->second < 0)
                it->second = v;
        }
    }

    sections_.reserve(found.size());
    for (const Found& f : found) {
        int record = -1;
        if (f.table->kind == RecordKind::AnimGroup) {
            const int group = groupNumber(f.id);
            if (group >= 0)
                record = kAnimGroupRecords + group;
        } else if (!f.id.isEmpty()) {
            std::deque<std::string> idKey;
            record = vehicleOf.at(textKey(f.id, idKey));
        }
        const qint64 at = cellKey(record, f.table->firstColumn);
        if (record < 0 || sectionAt_.contains(at)) {
            unattached_.append(static_cast<int>(f.line));
            continue;
        }
        SectionRow row;
        if (LB_D.isFileLine(f.line)) {
            row.lineStart = LB_D.fileStart(f.line);
            row.lineSize = LB_D.fileSize(f.line);
        } else {
            row.ownLine = LB_D.at(f.line);
            row.own = true;
        }
        row.lineIndex = static_cast<qint32>(f.line);
        row.record = record;
        row.kind = f.table->kind;
        row.firstSpan = static_cast<quint32>(sectionSpans_.size());
        const LineView text = sectionText(row);
        qsizetype pos = f.idEnd;
        const int size = f.table->size();
        while (true) {
            qsizetype start = pos;
            while (start < text.size() && isGap(text[start]))
                ++start;
            if (start == text.size())
                break;
            if (row.values == size) {
                row.longer = true;
                break;
            }
            qsizetype end = start;
            while (end < text.size() && !isGap(text[end]))
                ++end;
            sectionSpans_.append(static_cast<quint32>(start));
            sectionSpans_.append(static_cast<quint32>(end));
            if (!asUtf16(text.mid(start, end - start), rangeNumber))
                row.readOnly |= bit(row.values);
            ++row.values;
            pos = end;
        }
        sectionAt_.insert(at, static_cast<qint32>(sections_.size()));
        sections_.push_back(std::move(row));
    }
}

const HandlingDocument::SectionRow* HandlingDocument::sectionRow(int record, int column,
                                                                 int* index) const {
    const RecordTable* table = tableOfColumn(column);
    if (!table || table->kind == RecordKind::Vehicle)
        return nullptr;
    const auto it = sectionAt_.constFind(cellKey(record, table->firstColumn));
    if (it == sectionAt_.constEnd())
        return nullptr;
    *index = column - table->firstColumn;
    return &sections_[static_cast<std::size_t>(*it)];
}

LineView HandlingDocument::sectionText(const SectionRow& row) const {
    return row.own ? LineView(row.ownLine) : LB_D.fileText(row.lineStart, row.lineSize);
}

LineView HandlingDocument::sectionFileText(const SectionRow& row, int index) const {
    if (index >= row.values)
        return {};
    const qsizetype span = row.firstSpan + 2 * static_cast<qsizetype>(index);
    return sectionText(row).mid(sectionSpans_[span], sectionSpans_[span + 1] - sectionSpans_[span]);
}

bool HandlingDocument::sectionDiffers(const SectionRow& row, int index, QStringView now) const {
    return !readsAs(sectionFileText(row, index), now);
}

QString HandlingDocument::rebuiltSectionLine(const SectionRow& row) const {
    const RecordTable& table = recordTable(row.kind);
    const LineView whole = sectionText(row);
    QString line;
    line.reserve(whole.size() + 16);
    qsizetype from = 0;
    for (int i = 0; i < row.values; ++i) {
        if (!(row.stored & bit(i)))
            continue;
        const QStringView now =
            *sectionTexts_.constFind(cellKey(row.record, table.firstColumn + i));
        // Typed back to the file's text: the file's bytes stay.
        if (!sectionDiffers(row, i, now))
            continue;
        const qsizetype span = row.firstSpan + 2 * static_cast<qsizetype>(i);
        whole.mid(from, sectionSpans_[span] - from).appendTo(line);
        line += CommasToPoints(now.toString());
        from = sectionSpans_[span + 1];
    }
    whole.mid(from, whole.size() - from).appendTo(line);
    return line;
}

std::vector<std::pair<qint64, QStringView>> HandlingDocument::changedSectionValues() const {
    std::vector<std::pair<qint64, QStringView>> changes;
    for (const SectionRow& row : sections_) {
        const int first = recordTable(row.kind).firstColumn;
        for (int i = 0; row.changed >> i; ++i) {
            if (!(row.changed & bit(i)))
                continue;
            const qint64 k = cellKey(row.record, first + i);
            changes.emplace_back(k, QStringView(*sectionTexts_.constFind(k)));
        }
    }
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return changes;
}

int HandlingDocument::sectionLine(int record, RecordKind kind) const {
    if (kind == RecordKind::Vehicle)
        return -1;
    const auto it = sectionAt_.constFind(cellKey(record, recordTable(kind).firstColumn));
    return it == sectionAt_.constEnd() ? -1 : sections_[static_cast<std::size_t>(*it)].lineIndex;
}

int HandlingDocument::sectionValuesHeld(int record, RecordKind kind) const {
    if (kind == RecordKind::Vehicle)
        return 0;
    int i = 0;
    const SectionRow* row = sectionRow(record, recordTable(kind).firstColumn, &i);
    return row ? row->values : 0;
}

bool HandlingDocument::sectionLineLonger(int record, RecordKind kind) const {
    if (kind == RecordKind::Vehicle)
        return false;
    int i = 0;
    const SectionRow* row = sectionRow(record, recordTable(kind).firstColumn, &i);
    return row && row->longer;
}

QString HandlingDocument::sectionLineNote(int record, RecordKind kind) const {
    if (!hasSection(record, kind))
        return {};
    const RecordTable& table = recordTable(kind);
    const int held = sectionValuesHeld(record, kind);
    const QString line = QStringLiteral("Die %1-Zeile von \u201E%2\u201C")
                             .arg(QString::fromUtf16(table.caption), recordName(record).left(64));
    if (held < table.size())
        return line + QStringLiteral(" hat nur %1 der %2 Werte; die fehlenden werden nicht "
                                     "angefügt.")
                          .arg(held)
                          .arg(table.size());
    if (sectionLineLonger(record, kind))
        return line + QStringLiteral(" hat mehr als %1 Werte; was nach dem %1. steht, bleibt, "
                                     "wie es ist.")
                          .arg(table.size());
    return {};
}

bool HandlingDocument::isReadOnly(int record, int column) const {
    int i = 0;
    const SectionRow* row = column >= kColumnCount ? sectionRow(record, column, &i) : nullptr;
    return row && i < row->values && (row->readOnly & bit(i));
}

bool HandlingDocument::isEditable(int record, int column) const {
    if (column < kColumnCount)
        return hasRow(record) && column >= 0;
    int i = 0;
    const SectionRow* row = sectionRow(record, column, &i);
    return row && i < row->values && !(row->readOnly & bit(i));
}

QVector<int> HandlingDocument::animGroups() const {
    QVector<int> groups;
    for (const SectionRow& row : sections_) {
        if (row.kind == RecordKind::AnimGroup)
            groups.append(row.record - kAnimGroupRecords);
    }
    return groups;
}

QString HandlingDocument::recordName(int record) const {
    if (isAnimGroupRecord(record))
        return QStringLiteral("Animationsgruppe %1").arg(record - kAnimGroupRecords);
    return value(record, 0);
}

} // namespace vexkor
