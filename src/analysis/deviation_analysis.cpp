#include "analysis/deviation_analysis.h"

#include "core/german_numbers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vexkor {

const std::array<AnalysisSlot, kSlotCount>& analysisSlots() {
    static const std::array<AnalysisSlot, kSlotCount> table = {{
        {u"Anti-Neigungs-Faktor", "CB_AF", u"Anti-Neigungs-Faktor", 3, 27},
        {u"Bremskraft", "CB_BK", u"Bremskraft", 2, 17},
        {u"Bewegmasse", "CB_BM", u"Bewegmasse", 1, 2},
        {u"Bremsverteilung", "CB_BV", u"Bremsverteilung", 2, 18},
        {u"Dämpfungskraft", "CB_DK", u"Dämpfungskraft", 3, 22},
        {u"Federgeschwindigkeit", "CB_FG", u"Federungsgeschwindigkeit", 3, 23},
        {u"Federungskraft", "CB_FK", u"Federungskraft", 3, 21},
        {u"Federungsverteilung", "CB_FV", u"Federkraftverteilung", 3, 26},
        {u"Fahrzeug-Wert", "CB_FW", u"Fahrzeug-Wert", 3, 30},
        {u"Gewicht", "CB_GW", u"Gewicht", 1, 1},
        {u"Motorbeschleunigung", "CB_MB", u"Motor-Beschleunigung", 2, 13},
        {u"Maximaler Einschlagwinkel", "CB_ME", u"Max. Einschlagwinkel", 2, 20},
        {u"Maximale Geschwindigkeit", "CB_MG", u"Maximale Geschwindigkeit", 2, 12},
        {u"Motorträgheit", "CB_MT", u"Motor-Trägheit", 2, 14},
        {u"Obere Federungsgrenze", "CB_OF", u"Obere Federungsgrenze", 3, 24},
        {u"Schadensfaktor", "CB_SF", u"Schadensfaktor", 3, 29},
        {u"Schwimmgrenze", "CB_SG", u"Schwimmgrenze", 1, 7},
        {u"Schwerpunkt X", "CB_SX", u"Schwerpunkt X", 1, 4},
        {u"Schwerpunkt Y", "CB_SY", u"Schwerpunkt Y", 1, 5},
        {u"Schwerpunkt Z", "CB_SZ", u"Schwerpunkt Z", 1, 6},
        {u"Traktions-Verteilung", "CB_TB", u"Traktionsverteilung", 1, 10},
        {u"Traktionsfaktor", "CB_TF", u"Traktionsfaktor", 1, 8},
        {u"Trägheit", "CB_TR", u"Trägheit", 1, 3},
        {u"Traktionsverlust", "CB_TV", u"Traktionsverlust", 1, 9},
        {u"Untere Federungsgrenze", "CB_UF", u"Untere Federungsgrenze", 3, 25},
    }};
    return table;
}

namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

const AnalysisSlot& slotAt(int slot) {
    return analysisSlots()[static_cast<std::size_t>(slot)];
}

} // namespace

QString slotName(int slot) {
    return validSlot(slot) ? QString::fromUtf16(slotAt(slot).name) : QString();
}

int SlotMainPage(int slot) {
    return validSlot(slot) ? slotAt(slot).page - 1 : 0;
}

QString CountMessage::line() const {
    return QStringLiteral("Diese Einstellung ergäbe %1 %2").arg(number, word);
}

DeviationAnalysis::DeviationAnalysis(VehicleSource source) : source_(std::move(source)) {}

DeviationAnalysis::ColumnValues& DeviationAnalysis::columnValues(int column) {
    readColumns({column});
    return columns_[static_cast<std::size_t>(column)];
}

// Reads the columns that are not known yet vehicle by vehicle, so each vehicle's texts
// are visited together.
bool DeviationAnalysis::readColumns(const QVector<int>& columns, const Progress& progress,
                                    qint64 total) {
    const int n = std::max(0, source_.vehicleCount());
    QVector<ColumnValues*> stale;
    QVector<int> staleColumns;
    QVector<double*> targets;
    for (int column : columns) {
        ColumnValues& cv = columns_[static_cast<std::size_t>(column)];
        if ((cv.valid && cv.values.size() == n) || staleColumns.contains(column))
            continue;
        cv.valid = false;
        cv.values.resize(n);
        cv.firstBad = -1;
        cv.badText.clear();
        stale.append(&cv);
        staleColumns.append(column);
        targets.append(cv.values.data());
    }
    if (stale.isEmpty())
        return true;
    const qsizetype count = stale.size();
    // Reading is the first quarter of a run's progress, sorting the second.
    constexpr int kStride = 8192;
    for (int v = 0; v < n; ++v) {
        if (progress && v % kStride == 0 && v > 0 && !progress(total / 4 * v / n, total))
            return false;
        for (qsizetype k = 0; k < count; ++k) {
            if (const auto number = readNumber(v, staleColumns[k])) {
                targets[k][v] = *number;
            } else {
                targets[k][v] = std::numeric_limits<double>::quiet_NaN();
                ColumnValues& cv = *stale[k];
                if (cv.firstBad < 0) {
                    cv.firstBad = v;
                    cv.badText = source_.value(v, staleColumns[k]);
                }
            }
        }
    }
    if (progress && !progress(total / 4, total))
        return false;
    const auto sortColumn = [](ColumnValues* cv) {
        cv->sorted.resize(cv->values.size());
        double* const sorted = cv->sorted.data();
        double* const end = std::copy_if(cv->values.cbegin(), cv->values.cend(), sorted,
                                         [](double value) { return !std::isnan(value); });
        std::sort(sorted, end);
        cv->sorted.resize(end - sorted);
    };
    // The columns are apart from each other and from everything else, so big ones are sorted
    // side by side; the progress is told here only, before and after.
    constexpr qint64 kWorthAThread = 4096;
    const qint64 cores = std::max(1U, std::thread::hardware_concurrency());
    const int threads =
        static_cast<int>(std::min<qint64>({count, cores, 8, n * count / kWorthAThread}));
    if (threads > 1) {
        std::atomic<qsizetype> next{0};
        const auto work = [&] {
            for (qsizetype k = next++; k < count; k = next++)
                sortColumn(stale[k]);
        };
        std::vector<std::thread> helpers;
        helpers.reserve(static_cast<std::size_t>(threads - 1));
        for (int t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break; // no thread to be had: this one sorts what is left
            }
        }
        work();
        for (std::thread& helper : helpers)
            helper.join();
    } else {
        for (qsizetype k = 0; k < count; ++k)
            sortColumn(stale[k]);
    }
    for (ColumnValues* cv : stale)
        cv->valid = true;
    return !progress || progress(total / 2, total);
}

std::optional<double> DeviationAnalysis::readNumber(int vehicle, int column) const {
    if (source_.number)
        return source_.number(vehicle, column);
    return parseDecimal(source_.value(vehicle, column));
}

std::optional<QString> DeviationAnalysis::unreadable(int slot) {
    const ColumnValues& cv = columnValues(slotAt(slot).column);
    if (cv.firstBad >= 0)
        return notADecimalMessage(cv.badText);
    return std::nullopt;
}

void DeviationAnalysis::clearResults() {
    hasResults_ = false;
    ChosenSlots.clear();
    ChosenCount = 0;
    DeviationCounts = QVector<std::array<int, 2>>(2, {0, 0});
    LowDeviations.clear();
    HighDeviations.clear();
}

std::optional<QString> DeviationAnalysis::RunAnalysis(const Progress& progress) {
    clearResults();
    for (int s = 0; s < kSlotCount; ++s)
        if (SlotColumns[static_cast<std::size_t>(s)] != 0)
            ChosenSlots.append(s);
    ChosenCount = static_cast<int>(ChosenSlots.size());
    // A stopped run leaves the tolerances as they were.
    const std::array<SlotStatistics, kSlotCount> before = SlotStats;
    for (SlotStatistics& stats : SlotStats) {
        const double lower = stats.lowerTolerance;
        const double upper = stats.upperTolerance;
        stats = SlotStatistics{};
        stats.lowerTolerance = lower;
        stats.upperTolerance = upper;
    }
    const int n = source_.vehicleCount();
    if (n <= 0) {
        clearResults();
        return noVehiclesMessage();
    }

    // The run reads vehicle by vehicle, so the first text that is not a number in that
    // order is the one reported.
    QVector<int> chosenColumns;
    for (int s : ChosenSlots)
        chosenColumns.append(slotAt(s).column);
    // Half of the progress is reading and sorting, half the fitting of the values.
    const qint64 total = 2 * static_cast<qint64>(n) * std::max(1, ChosenCount);
    if (!readColumns(chosenColumns, progress, total)) {
        SlotStats = before;
        clearResults();
        return QString();
    }
    int badVehicle = -1;
    QString badText;
    for (int s : ChosenSlots) {
        const ColumnValues& cv = columnValues(slotAt(s).column);
        if (cv.firstBad >= 0 && (badVehicle < 0 || cv.firstBad < badVehicle)) {
            badVehicle = cv.firstBad;
            badText = cv.badText;
        }
    }
    if (badVehicle >= 0) {
        clearResults();
        return notADecimalMessage(badText);
    }

    LowDeviations.resize(ChosenCount);
    HighDeviations.resize(ChosenCount);
    DeviationCounts = QVector<std::array<int, 2>>(ChosenCount + 2, {0, 0});
    for (int p = 0; p < ChosenCount; ++p) {
        if (progress && !progress(total / 2 + total / 2 * p / ChosenCount, total)) {
            SlotStats = before;
            clearResults();
            return QString();
        }
        const int s = ChosenSlots[p];
        const ColumnValues& cv = columnValues(slotAt(s).column);
        SlotStatistics& st = SlotStats[static_cast<std::size_t>(s)];
        double sum = 0;
        double largestMagnitude = 0;
        st.minimum = cv.values[0];
        st.maximum = cv.values[0];
        for (double value : cv.values) {
            sum += value;
            st.minimum = std::min(st.minimum, value);
            st.maximum = std::max(st.maximum, value);
            largestMagnitude = std::max(largestMagnitude, std::fabs(value));
        }
        st.average = sum / n;
        // Equal values have that value as their average; the division of their rounded
        // sum may miss it by a bit and report every vehicle.
        if (st.minimum == st.maximum)
            st.average = st.minimum;
        // What is left of a sum that should be 0 counts as 0.
        if (std::fabs(st.average) < 1e-12 * largestMagnitude)
            st.average = 0;
        st.spreadBelow = st.average - st.minimum;
        st.spreadAbove = st.maximum - st.average;
        if (st.average != 0) {
            st.spreadBelowPercent = st.spreadBelow / std::fabs(st.average) * 100;
            st.spreadAbovePercent = st.spreadAbove / std::fabs(st.average) * 100;
        }
        st.lowerTolerance = 0.8 * st.spreadBelowPercent;
        st.upperTolerance = 0.8 * st.spreadAbovePercent;
        FitLowTolerance(s);
        FitHighTolerance(s);
    }
    hasResults_ = true;
    for (int p = 0; p < ChosenCount; ++p)
        CollectDeviations(p, ChosenSlots[p]);
    return std::nullopt;
}

double DeviationAnalysis::lowerBound(int slot) const {
    const SlotStatistics& st = SlotStats[static_cast<std::size_t>(slot)];
    if (st.average > 0)
        return (100 - st.lowerTolerance) / 100 * st.average;
    if (st.average < 0) // a larger tolerance moves the bound away from the average here too
        return (100 + st.lowerTolerance) / 100 * st.average;
    return 0;
}

double DeviationAnalysis::upperBound(int slot) const {
    const SlotStatistics& st = SlotStats[static_cast<std::size_t>(slot)];
    if (st.average > 0)
        return (100 + st.upperTolerance) / 100 * st.average;
    if (st.average < 0)
        return (100 - st.upperTolerance) / 100 * st.average;
    return 0;
}

int DeviationAnalysis::CountLowDeviations(int slot) {
    if (!validSlot(slot))
        return 0;
    const ColumnValues& cv = columnValues(slotAt(slot).column);
    const auto end = std::lower_bound(cv.sorted.begin(), cv.sorted.end(), lowerBound(slot));
    return static_cast<int>(end - cv.sorted.begin());
}

int DeviationAnalysis::CountHighDeviations(int slot) {
    if (!validSlot(slot))
        return 0;
    const ColumnValues& cv = columnValues(slotAt(slot).column);
    const auto start = std::upper_bound(cv.sorted.begin(), cv.sorted.end(), upperBound(slot));
    return static_cast<int>(cv.sorted.end() - start);
}

bool DeviationAnalysis::averageIsZero(int slot) const {
    return SlotStats[static_cast<std::size_t>(slot)].average == 0;
}

namespace {

// Widening and narrowing are the same on both sides; `count` recounts the side.
template <typename Count> void widen(double& tolerance, Count count) {
    int c = count();
    for (int steps = 0; c > 50 && steps < kMaxFittingSteps; ++steps) {
        tolerance += 10;
        c = count();
    }
    for (int steps = 0; c > 20 && steps < kMaxFittingSteps; ++steps) {
        tolerance += 3;
        c = count();
    }
    for (int steps = 0; c > 5 && steps < kMaxFittingSteps; ++steps) {
        tolerance += 1;
        c = count();
    }
}

template <typename Count> void tighten(double& tolerance, Count count, int readable) {
    const int a = count();
    // Narrowing only adds vehicles beyond the bound; when all of them are already there
    // the count can never change.
    if (a == 0 || a >= readable)
        return;
    int steps = 0;
    do {
        tolerance -= 30;
    } while (count() == a && ++steps < kMaxFittingSteps);
    tolerance += 30;
    for (steps = 0; count() == a && steps < kMaxFittingSteps; ++steps)
        tolerance -= 1;
    tolerance += 1;
}

} // namespace

void DeviationAnalysis::FitLowTolerance(int slot) {
    if (!validSlot(slot) || averageIsZero(slot))
        return;
    widen(SlotStats[static_cast<std::size_t>(slot)].lowerTolerance,
          [&] { return CountLowDeviations(slot); });
    TightenLowTolerance(slot);
}

void DeviationAnalysis::FitHighTolerance(int slot) {
    if (!validSlot(slot) || averageIsZero(slot))
        return;
    widen(SlotStats[static_cast<std::size_t>(slot)].upperTolerance,
          [&] { return CountHighDeviations(slot); });
    TightenHighTolerance(slot);
}

void DeviationAnalysis::TightenLowTolerance(int slot) {
    if (!validSlot(slot) || averageIsZero(slot))
        return;
    const int readable = static_cast<int>(columnValues(slotAt(slot).column).sorted.size());
    tighten(
        SlotStats[static_cast<std::size_t>(slot)].lowerTolerance,
        [&] { return CountLowDeviations(slot); }, readable);
}

void DeviationAnalysis::TightenHighTolerance(int slot) {
    if (!validSlot(slot) || averageIsZero(slot))
        return;
    const int readable = static_cast<int>(columnValues(slotAt(slot).column).sorted.size());
    tighten(
        SlotStats[static_cast<std::size_t>(slot)].upperTolerance,
        [&] { return CountHighDeviations(slot); }, readable);
}

DeviationRecord DeviationAnalysis::makeRecord(int vehicle, int slot, double value) const {
    const double average = SlotStats[static_cast<std::size_t>(slot)].average;
    return DeviationRecord{source_.value(vehicle, 0), slotName(slot), formatGeneral(value),
                           average == 0 ? QStringLiteral("0")
                                        : deviationPercentText(value, average),
                           QString::number(vehicle)};
}

std::optional<QString> DeviationAnalysis::CollectDeviations(int position, int slot) {
    if (!hasResults_ || position < 0 || position >= ChosenCount || !validSlot(slot))
        return std::nullopt;
    if (auto message = unreadable(slot))
        return message;
    DeviationCounts[position] = {CountLowDeviations(slot), CountHighDeviations(slot)};
    const ColumnValues& cv = columnValues(slotAt(slot).column);
    const double lower = lowerBound(slot);
    const double upper = upperBound(slot);
    DeviationList& low = LowDeviations[position];
    DeviationList& high = HighDeviations[position];
    for (DeviationList* list : {&low, &high}) {
        list->owner_ = this;
        list->slot_ = slot;
        list->entries_.clear();
    }
    low.entries_.reserve(DeviationCounts[position][0]);
    high.entries_.reserve(DeviationCounts[position][1]);
    const double* const values = cv.values.constData();
    const int n = static_cast<int>(cv.values.size());
    for (int v = 0; v < n; ++v) {
        const double value = values[v];
        // Both tests on their own: with a negative tolerance the bounds may cross.
        if (value < lower)
            low.entries_.append({v, value});
        if (value > upper)
            high.entries_.append({v, value});
    }
    recomputeTotals();
    return std::nullopt;
}

void DeviationAnalysis::recomputeTotals() {
    int down = 0;
    int up = 0;
    for (int p = 0; p < ChosenCount; ++p) {
        down += DeviationCounts[p][0];
        up += DeviationCounts[p][1];
    }
    DeviationCounts[ChosenCount] = {down, up};
    DeviationCounts[ChosenCount + 1] = {down + up, 0};
}

std::optional<QString> DeviationAnalysis::StandardLowTolerance(int slot) {
    if (!validSlot(slot))
        return std::nullopt;
    if (auto message = unreadable(slot))
        return message;
    SlotStatistics& st = SlotStats[static_cast<std::size_t>(slot)];
    st.lowerTolerance = 0.8 * st.spreadBelowPercent;
    FitLowTolerance(slot);
    return std::nullopt;
}

std::optional<QString> DeviationAnalysis::StandardHighTolerance(int slot) {
    if (!validSlot(slot))
        return std::nullopt;
    if (auto message = unreadable(slot))
        return message;
    SlotStatistics& st = SlotStats[static_cast<std::size_t>(slot)];
    st.upperTolerance = 0.8 * st.spreadAbovePercent;
    FitHighTolerance(slot);
    return std::nullopt;
}

QString DeviationAnalysis::averageText(int slot) const {
    return formatFixedOrExponent(SlotStats[static_cast<std::size_t>(slot)].average, 2, 10);
}

QString DeviationAnalysis::minimumText(int slot) const {
    return formatGeneral(SlotStats[static_cast<std::size_t>(slot)].minimum);
}

QString DeviationAnalysis::maximumText(int slot) const {
    return formatGeneral(SlotStats[static_cast<std::size_t>(slot)].maximum);
}

QString DeviationAnalysis::minimumDeviationText(int slot) const {
    const SlotStatistics& st = SlotStats[static_cast<std::size_t>(slot)];
    return QStringLiteral("-") + formatFixed(std::fabs(st.spreadBelow), 2) + QStringLiteral(" = ") +
           formatWholeHalfToEven(std::fabs(st.spreadBelowPercent)) + QStringLiteral("% Abweichung");
}

QString DeviationAnalysis::maximumDeviationText(int slot) const {
    const SlotStatistics& st = SlotStats[static_cast<std::size_t>(slot)];
    return QStringLiteral("+") + formatFixed(std::fabs(st.spreadAbove), 2) + QStringLiteral(" = ") +
           formatWholeHalfToEven(std::fabs(st.spreadAbovePercent)) + QStringLiteral("% Abweichung");
}

QString DeviationAnalysis::lowerToleranceText(int slot) const {
    return formatWholeHalfToEven(SlotStats[static_cast<std::size_t>(slot)].lowerTolerance);
}

QString DeviationAnalysis::upperToleranceText(int slot) const {
    return formatWholeHalfToEven(SlotStats[static_cast<std::size_t>(slot)].upperTolerance);
}

QString DeviationAnalysis::lowerToleranceStatistic(int slot) const {
    return formatWholeHalfToEven(
               std::fabs(SlotStats[static_cast<std::size_t>(slot)].lowerTolerance)) +
           QStringLiteral("%");
}

QString DeviationAnalysis::upperToleranceStatistic(int slot) const {
    return formatWholeHalfToEven(
               std::fabs(SlotStats[static_cast<std::size_t>(slot)].upperTolerance)) +
           QStringLiteral("%");
}

CountMessage DeviationAnalysis::countMessage(int slot) {
    return countMessageFor(CountLowDeviations(slot) + CountHighDeviations(slot));
}

int DeviationAnalysis::totalDown() const {
    return DeviationCounts.size() > ChosenCount ? DeviationCounts[ChosenCount][0] : 0;
}

int DeviationAnalysis::totalUp() const {
    return DeviationCounts.size() > ChosenCount ? DeviationCounts[ChosenCount][1] : 0;
}

int DeviationAnalysis::grandTotal() const {
    return DeviationCounts.size() > ChosenCount + 1 ? DeviationCounts[ChosenCount + 1][0] : 0;
}

QVector<ResultRef> DeviationAnalysis::resultRefs(const QString& namePrefix,
                                                 const QString& valueFilter,
                                                 Direction direction) const {
    QVector<ResultRef> refs;
    if (!hasResults_)
        return refs;
    const bool listLow = direction != Direction::High;
    const bool listHigh = direction != Direction::Low;
    const bool allValues = valueFilter == QLatin1String("Alle");
    // Each vehicle's name is read once, however many of its values are listed.
    std::vector<signed char> nameMatches;
    if (!namePrefix.isEmpty())
        nameMatches.assign(static_cast<std::size_t>(std::max(0, source_.vehicleCount())), -1);
    const auto nameMatch = [&](int vehicle) {
        if (nameMatches.empty())
            return true;
        if (vehicle < 0 || vehicle >= static_cast<int>(nameMatches.size()))
            return source_.value(vehicle, 0).startsWith(namePrefix);
        signed char& known = nameMatches[static_cast<std::size_t>(vehicle)];
        if (known < 0)
            known = source_.value(vehicle, 0).startsWith(namePrefix) ? 1 : 0;
        return known == 1;
    };
    qsizetype total = 0;
    for (int p = 0; p < ChosenCount; ++p)
        total +=
            (listLow ? LowDeviations[p].size() : 0) + (listHigh ? HighDeviations[p].size() : 0);
    if (nameMatches.empty() && allValues)
        refs.reserve(total);
    auto take = [&](const DeviationList& list, bool upward, int position) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!nameMatch(list.entry(i).vehicle))
                continue;
            refs.append({static_cast<qint32>(i), static_cast<qint16>(position), upward});
        }
    };
    for (int p = 0; p < ChosenCount; ++p) {
        if (!allValues && slotName(ChosenSlots[p]) != valueFilter)
            continue;
        if (listLow)
            take(LowDeviations[p], false, p);
        if (listHigh)
            take(HighDeviations[p], true, p);
    }
    return refs;
}

QVector<ResultEntry> DeviationAnalysis::results(const QString& namePrefix,
                                                const QString& valueFilter,
                                                Direction direction) const {
    const QVector<ResultRef> refs = resultRefs(namePrefix, valueFilter, direction);
    QVector<ResultEntry> entries;
    entries.reserve(refs.size());
    for (const ResultRef& ref : refs)
        entries.append(result(ref));
    return entries;
}

ResultEntry DeviationAnalysis::result(const ResultRef& ref) const {
    const DeviationRecord r =
        (ref.upward ? HighDeviations : LowDeviations)[ref.position][ref.record];
    return {resultLine(r), resultIdLine(ref.upward, ref.position, ref.record, r.vehicleIndex)};
}

QString DeviationAnalysis::resultLineOf(const ResultRef& ref) const {
    return resultLine((ref.upward ? HighDeviations : LowDeviations)[ref.position][ref.record]);
}

QString DeviationAnalysis::resultIdOf(const ResultRef& ref) const {
    const DeviationList& list = (ref.upward ? HighDeviations : LowDeviations)[ref.position];
    return resultIdLine(ref.upward, ref.position, ref.record,
                        QString::number(list.entry(ref.record).vehicle));
}

const DeviationRecord* DeviationAnalysis::record(const ResultId& id) const {
    if (!hasResults_ || id.position < 0 || id.position >= ChosenCount)
        return nullptr;
    const DeviationList& list =
        id.upward ? HighDeviations[id.position] : LowDeviations[id.position];
    if (id.record < 0 || id.record >= list.size())
        return nullptr;
    shownRecord_ = list[id.record];
    return &shownRecord_;
}

DeviationRecord DeviationList::operator[](qsizetype i) const {
    const Entry& e = entries_[i];
    return owner_->makeRecord(e.vehicle, slot_, e.value);
}

// A changed value is put in place, where a column has only a few: a move costs the whole
// column each time. A column with more, and one whose new text is no number, is read
// again when it is next used (which sorts it, and finds and reports a text that is no
// number), so a step of any size costs nothing here.
void DeviationAnalysis::valuesChanged(const ValueCells& cells) {
    constexpr int kMovedInPlace = 16;
    const int columnCount = static_cast<int>(columns_.size());
    std::array<int, 36> changes{};
    for (const ValueCell& cell : cells) {
        if (cell.column >= 0 && cell.column < columnCount)
            ++changes[static_cast<std::size_t>(cell.column)];
    }
    const int n = source_.vehicleCount();
    for (const ValueCell& cell : cells) {
        if (cell.column < 0 || cell.column >= columnCount)
            continue;
        ColumnValues& cv = columns_[static_cast<std::size_t>(cell.column)];
        if (!cv.valid)
            continue;
        if (changes[static_cast<std::size_t>(cell.column)] > kMovedInPlace) {
            cv.valid = false;
            continue;
        }
        const auto number = readNumber(cell.vehicle, cell.column);
        if (!number || cv.firstBad >= 0 || cell.vehicle < 0 || cell.vehicle >= cv.values.size() ||
            cv.values.size() != n) {
            cv.valid = false;
            continue;
        }
        const double old = std::exchange(cv.values[cell.vehicle], *number);
        const auto at = std::lower_bound(cv.sorted.begin(), cv.sorted.end(), old);
        if (at == cv.sorted.end() || *at != old) {
            cv.valid = false;
            continue;
        }
        cv.sorted.erase(at);
        cv.sorted.insert(std::upper_bound(cv.sorted.begin(), cv.sorted.end(), *number), *number);
    }
}

void DeviationAnalysis::documentReplaced() {
    for (ColumnValues& cv : columns_)
        cv.valid = false;
    clearResults();
}

QString deviationPercentText(double value, double average) {
    const double rounded = roundHalfToEven(value / average * 100, 0);
    return formatWholeHalfToEven(std::fabs(100 - rounded));
}

CountMessage countMessageFor(int count) {
    return CountMessage{count == 0 ? QStringLiteral("keine") : QString::number(count),
                        count == 1 ? QStringLiteral("Meldung.") : QStringLiteral("Meldungen.")};
}

QString resultLine(const DeviationRecord& record) {
    return record.vehicleName + QStringLiteral(" bei ") + record.slotName + QStringLiteral(": ") +
           record.valueText + QStringLiteral(" (") + record.deviationText + QStringLiteral("%)");
}

QString resultIdLine(bool upward, int position, int record, const QString& vehicleIndex) {
    return QStringLiteral("%1#%2#%3#%4")
        .arg(upward ? QStringLiteral("1") : QStringLiteral("0"))
        .arg(position)
        .arg(record)
        .arg(vehicleIndex);
}

std::optional<ResultId> parseResultId(const QString& idLine) {
    const QStringList parts = idLine.split(QLatin1Char('#'));
    if (parts.size() != 4 || (parts[0] != QLatin1String("0") && parts[0] != QLatin1String("1")))
        return std::nullopt;
    ResultId id;
    id.upward = parts[0] == QLatin1String("1");
    bool ok1 = false;
    bool ok2 = false;
    bool ok3 = false;
    id.position = parts[1].toInt(&ok1);
    id.record = parts[2].toInt(&ok2);
    id.vehicle = parts[3].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;
    return id;
}

QString noVehiclesMessage() {
    return QStringLiteral("Die geladene Datei enthält kein Fahrzeug; es gibt nichts abzugleichen.");
}

} // namespace vexkor
