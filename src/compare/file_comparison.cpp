#include "compare/file_comparison.h"

#include "core/german_numbers.h"
#include "handling/field_catalogue.h"
#include "handling/record_tables.h"

#include "core/line_view.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexkor {
namespace {

bool isGap(QChar c) {
    return c.unicode() <= 32;
}

// The same text, a point and a comma counting as one (the two forms of a decimal number).
bool sameText(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a[i] == QLatin1Char('.') ? QLatin1Char(',') : a[i];
        const QChar y = b[i] == QLatin1Char('.') ? QLatin1Char(',') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

std::optional<quint64> flagValue(QStringView text) {
    if (text.isEmpty() || text.size() > 16)
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 16);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

bool samePart(bool flags, QStringView a, QStringView b) {
    if (sameText(a, b))
        return true;
    if (flags) {
        const std::optional<quint64> x = flagValue(a);
        const std::optional<quint64> y = flagValue(b);
        if (x && y)
            return *x == *y;
    }
    const std::optional<double> x = parseDecimalOfFileForm(a);
    if (!x)
        return false;
    const std::optional<double> y = parseDecimalOfFileForm(b);
    return y && static_cast<float>(*x) == static_cast<float>(*y);
}

// The next run of non-whitespace from `at` on; empty at the end.
QStringView nextPart(QStringView text, qsizetype& at) {
    while (at < text.size() && isGap(text[at]))
        ++at;
    const qsizetype start = at;
    while (at < text.size() && !isGap(text[at]))
        ++at;
    return text.mid(start, at - start);
}

} // namespace

bool sameValue(int column, QStringView a, QStringView b) {
    if (sameText(a, b))
        return true;
    const RecordColumn* info = recordColumn(column);
    const bool flags = info && info->kind == ValueKind::FlagText;
    qsizetype atA = 0;
    qsizetype atB = 0;
    while (true) {
        const QStringView partA = nextPart(a, atA);
        const QStringView partB = nextPart(b, atB);
        if (partA.isEmpty() || partB.isEmpty())
            return partA.isEmpty() && partB.isEmpty();
        if (!samePart(flags, partA, partB))
            return false;
    }
}

namespace {

constexpr RecordKind kVehicleSections[] = {RecordKind::Bike, RecordKind::Boat, RecordKind::Flying};

// Columns first … first + size - 1.
CellColumns columnRange(int first, int size) {
    CellColumns columns;
    for (int c = first; c < first + size; ++c)
        columns.set(static_cast<std::size_t>(c));
    return columns;
}

CellColumns tableColumns(RecordKind kind) {
    const RecordTable& table = recordTable(kind);
    return columnRange(table.firstColumn, table.size());
}

bool differs(const HandlingDocument& left, int l, const HandlingDocument& right, int r,
             int column) {
    return asUtf16(left.textView(l, column), [&](QStringView a) {
        return asUtf16(right.textView(r, column),
                       [&](QStringView b) { return !sameValue(column, a, b); });
    });
}

} // namespace

CellColumns recordColumns(const HandlingDocument& doc, int record) {
    if (isAnimGroupRecord(record))
        return tableColumns(RecordKind::AnimGroup);
    CellColumns columns = columnRange(1, kColumnCount - 1);
    for (const RecordKind kind : kVehicleSections) {
        if (doc.hasSection(record, kind))
            columns |= tableColumns(kind);
    }
    return columns;
}

namespace {

// Most big files have no section lines at all: their vehicles need no look for them.
bool holdsSectionLines(const HandlingDocument& doc) {
    for (qsizetype n = 0; n < doc.LB_D.size(); ++n) {
        const char16_t first = doc.LB_D.firstChar(n);
        if (first && sectionOfSign(QChar(first)))
            return true;
    }
    return false;
}

CellColumns differingColumns(const HandlingDocument& left, int leftRecord,
                             const HandlingDocument& right, int rightRecord, bool sections);

} // namespace

CellColumns differingColumns(const HandlingDocument& left, int leftRecord,
                             const HandlingDocument& right, int rightRecord) {
    return differingColumns(left, leftRecord, right, rightRecord, true);
}

namespace {

CellColumns differingColumns(const HandlingDocument& left, int leftRecord,
                             const HandlingDocument& right, int rightRecord, bool sections) {
    CellColumns differing;
    if (isAnimGroupRecord(leftRecord)) {
        const RecordTable& table = recordTable(RecordKind::AnimGroup);
        for (int c = table.firstColumn; c < table.firstColumn + table.size(); ++c)
            differing.set(static_cast<std::size_t>(c),
                          differs(left, leftRecord, right, rightRecord, c));
        return differing;
    }
    // The name is what matched the two.
    for (int c = 1; c < kColumnCount; ++c)
        differing.set(static_cast<std::size_t>(c),
                      differs(left, leftRecord, right, rightRecord, c));
    for (const RecordKind kind : kVehicleSections) {
        if (!sections)
            break;
        const bool onLeft = left.hasSection(leftRecord, kind);
        const bool onRight = right.hasSection(rightRecord, kind);
        if (!onLeft && !onRight)
            continue;
        if (onLeft != onRight) {
            differing |= tableColumns(kind);
            continue;
        }
        const RecordTable& table = recordTable(kind);
        for (int c = table.firstColumn; c < table.firstColumn + table.size(); ++c)
            differing.set(static_cast<std::size_t>(c),
                          differs(left, leftRecord, right, rightRecord, c));
    }
    return differing;
}

} // namespace

QString comparisonCountText(const ComparisonCount& count) {
    const auto withValues = [](int records, int values, const QString& one, const QString& many) {
        return QStringLiteral("%1 %2 mit %3 %4")
            .arg(records)
            .arg(records == 1 ? one : many)
            .arg(values)
            .arg(values == 1 ? QStringLiteral("abweichenden Wert")
                             : QStringLiteral("abweichenden Werten"));
    };
    QStringList parts;
    if (count.vehicles > 0)
        parts.append(withValues(count.vehicles, count.values, QStringLiteral("Fahrzeug"),
                                QStringLiteral("Fahrzeuge")));
    if (count.groups > 0)
        parts.append(withValues(count.groups, count.groupValues, QStringLiteral("Animationsgruppe"),
                                QStringLiteral("Animationsgruppen")));
    if (count.onlyRight > 0)
        parts.append(QStringLiteral("%1 nur rechts").arg(count.onlyRight));
    if (count.onlyLeft > 0)
        parts.append(QStringLiteral("%1 nur links").arg(count.onlyLeft));
    if (parts.isEmpty())
        return QStringLiteral("Keine Unterschiede");
    return parts.join(QStringLiteral(", "));
}

int FileComparison::entryOfLeft(int leftRecord) const {
    if (isAnimGroupRecord(leftRecord))
        return groupEntries_.value(leftRecord, -1);
    // The left vehicles come first, each at its own number.
    if (leftRecord < 0 || leftRecord >= records_.size() || records_[leftRecord].left != leftRecord)
        return -1;
    return leftRecord;
}

ComparisonCount FileComparison::count() const {
    ComparisonCount count;
    for (const ComparedRecord& r : records_) {
        if (r.onlyRight())
            ++count.onlyRight;
        else if (r.onlyLeft())
            ++count.onlyLeft;
        else if (r.differing.none())
            continue;
        else if (r.animGroup()) {
            ++count.groups;
            count.groupValues += static_cast<int>(r.differing.count());
        } else {
            ++count.vehicles;
            count.values += static_cast<int>(r.differing.count());
        }
    }
    return count;
}

bool FileComparison::recompare(const HandlingDocument& left, const HandlingDocument& right,
                               int leftRecord) {
    const int entry = entryOfLeft(leftRecord);
    if (entry < 0)
        return false;
    ComparedRecord& r = records_[entry];
    if (!r.onlyLeft())
        r.differing = differingColumns(left, leftRecord, right, r.right);
    return true;
}

void FileComparison::addAnimGroups(const HandlingDocument& left, const HandlingDocument& right) {
    const QVector<int> leftGroups = left.animGroups();
    const QVector<int> rightGroups = right.animGroups();
    for (const int g : leftGroups) {
        ComparedRecord r;
        r.left = kAnimGroupRecords + g;
        if (rightGroups.contains(g)) {
            r.right = r.left;
            r.differing = differingColumns(left, r.left, right, r.right);
        }
        groupEntries_.insert(r.left, static_cast<int>(records_.size()));
        records_.append(r);
    }
    for (const int g : rightGroups) {
        if (!leftGroups.contains(g))
            records_.append(ComparedRecord{-1, kAnimGroupRecords + g, {}});
    }
}

std::optional<FileComparison>
FileComparison::compare(const HandlingDocument& left, const HandlingDocument& right,
                        const std::function<bool(qint64, qint64)>& progress) {
    const int leftCount = left.vehicleCount();
    const int rightCount = right.vehicleCount();
    const qint64 total = qint64{leftCount} + rightCount;
    // The right file's names, each with its later vehicles of the same name chained on.
    std::unordered_map<std::string_view, int> firstOfName;
    firstOfName.reserve(static_cast<std::size_t>(rightCount));
    std::deque<std::string> madeKeys;
    std::vector<int> nextOfName(static_cast<std::size_t>(rightCount), -1);
    for (int r = rightCount - 1; r >= 0; --r) {
        if (progress && r % 8192 == 0 && !progress(rightCount - 1 - r, total))
            return std::nullopt;
        const std::string_view name = textKey(right.textView(r, ColName), madeKeys);
        const auto [it, first] = firstOfName.try_emplace(name, r);
        if (!first) {
            nextOfName[static_cast<std::size_t>(r)] = it->second;
            it->second = r;
        }
    }
    const bool sections = holdsSectionLines(left) || holdsSectionLines(right);
    FileComparison result;
    result.records_.reserve(leftCount);
    std::vector<char> matched(static_cast<std::size_t>(rightCount), 0);
    for (int l = 0; l < leftCount; ++l) {
        if (progress && l % 8192 == 0 && !progress(rightCount + l, total))
            return std::nullopt;
        ComparedRecord v;
        v.left = l;
        std::deque<std::string> leftKey;
        const auto it = firstOfName.find(textKey(left.textView(l, ColName), leftKey));
        if (it != firstOfName.end() && it->second >= 0) {
            v.right = it->second;
            // The next of the name meets the next on the left.
            it->second = nextOfName[static_cast<std::size_t>(v.right)];
            matched[static_cast<std::size_t>(v.right)] = 1;
            v.differing = differingColumns(left, l, right, v.right, sections);
        }
        result.records_.append(v);
    }
    for (int r = 0; r < rightCount; ++r) {
        if (!matched[static_cast<std::size_t>(r)])
            result.records_.append(ComparedRecord{-1, r, {}});
    }
    result.addAnimGroups(left, right);
    return result;
}

} // namespace vexkor
