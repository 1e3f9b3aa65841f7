#pragma once

#include "handling/document_events.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace vexkor {

inline constexpr int kSlotCount = 25;

// One of the values the analysis knows. The slot order is the order of the check boxes'
// two-letter codes; name and caption differ for some slots and are used as they stand.
struct AnalysisSlot {
    const char16_t* name;    // drop-down lists, result lines and filters
    const char* checkBox;    // objectName of the check box
    const char16_t* caption; // caption of the check box
    int page;                // value page 1-3 of the wizard and of the main window
    int column;
};

const std::array<AnalysisSlot, kSlotCount>& analysisSlots();
QString slotName(int slot);
// The main window's value tab (0-2) on which the slot's value is edited.
int SlotMainPage(int slot);

struct SlotStatistics {
    double average = 0;
    double minimum = 0;
    double maximum = 0;
    double spreadBelow = 0; // average - minimum
    double spreadAbove = 0; // maximum - average
    double spreadBelowPercent = 0;
    double spreadAbovePercent = 0;
    double lowerTolerance = 0; // "% nach unten"
    double upperTolerance = 0; // "% nach oben"
};

struct DeviationRecord {
    QString vehicleName;
    QString slotName;
    QString valueText;
    QString deviationText; // whole percent, without "%"
    QString vehicleIndex;
};

// Where the analysis reads the vehicles: their number and one value in display form;
// optionally the value as parseDecimal reads it, without making its text.
struct VehicleSource {
    std::function<int()> vehicleCount;
    std::function<QString(int vehicle, int column)> value;
    std::function<std::optional<double>(int vehicle, int column)> number = {};
};

class DeviationAnalysis;

// The vehicles of one value beyond one bound, in vehicle order: a vehicle and the value it
// had, 16 bytes each. The texts of a record are made when it is read, so a list of millions
// costs no more than its numbers.
class DeviationList {
public:
    struct Entry {
        int vehicle = 0;
        double value = 0;
    };
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const Entry& entry(qsizetype i) const { return entries_[i]; }
    DeviationRecord operator[](qsizetype i) const;
    DeviationRecord at(qsizetype i) const { return (*this)[i]; }

    class const_iterator {
    public:
        using value_type = DeviationRecord;
        using difference_type = qsizetype;
        const_iterator(const DeviationList* list, qsizetype i) : list_(list), i_(i) {}
        DeviationRecord operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        const DeviationList* list_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend class DeviationAnalysis;
    const DeviationAnalysis* owner_ = nullptr;
    int slot_ = -1;
    QVector<Entry> entries_;
};

// The count message "Diese Einstellung ergäbe <number> <word>".
struct CountMessage {
    QString number; // "keine" or the count
    QString word;   // "Meldung." or "Meldungen."
    QString line() const;
};

// One shown result and its hidden id line.
struct ResultEntry {
    QString line;
    QString id;
};

// Where a listed result stands in the tables: 8 bytes, its texts made when it is shown.
struct ResultRef {
    qint32 record = 0;
    qint16 position = 0;
    bool upward = false;
};

struct ResultId {
    bool upward = false;
    int position = 0;
    int record = 0;
    int vehicle = 0;
};

enum class Direction { Both, High, Low };

// The analysis tables and everything computed on them. Averages, minima and maxima are a
// snapshot of the last run; counts and record lists always follow the current vehicle
// values. The values are read once per column and kept as numbers until the document is
// replaced; the owner reports stored values through valuesChanged() and a new document
// through documentReplaced().
class DeviationAnalysis {
public:
    explicit DeviationAnalysis(VehicleSource source);
    // The record lists point back at their analysis.
    DeviationAnalysis(const DeviationAnalysis&) = delete;
    DeviationAnalysis& operator=(const DeviationAnalysis&) = delete;

    std::array<int, kSlotCount> SlotColumns{};
    QVector<int> ChosenSlots;
    int ChosenCount = 0;
    std::array<SlotStatistics, kSlotCount> SlotStats{};
    // ChosenCount + 2 rows: per position (down, up), then the sums, then the grand total.
    QVector<std::array<int, 2>> DeviationCounts;
    QVector<DeviationList> LowDeviations;
    QVector<DeviationList> HighDeviations;

    // Runs over the chosen slots of SlotColumns. Returns the text of an error box when the
    // run could not be made (no vehicles, a value that is not a number); then no results
    // are held.
    // How far a run has come; returning false stops it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // A run stopped by its progress returns an empty text (no box) and holds no results.
    std::optional<QString> RunAnalysis(const Progress& progress = {});
    bool hasResults() const { return hasResults_; }
    // Forgets the results of the last run (the tolerances stay).
    void clearResults();

    int CountLowDeviations(int slot);
    int CountHighDeviations(int slot);
    void FitLowTolerance(int slot);
    void FitHighTolerance(int slot);
    void TightenLowTolerance(int slot);
    void TightenHighTolerance(int slot);
    // Returns the text of an error box when a value of the slot is no longer a number;
    // then nothing changes.
    std::optional<QString> CollectDeviations(int position, int slot);
    // The "Standard" buttons: 0.8 x the spread in percent, then fitted.
    std::optional<QString> StandardLowTolerance(int slot);
    std::optional<QString> StandardHighTolerance(int slot);

    double lowerBound(int slot) const;
    double upperBound(int slot) const;

    // Text forms of the results.
    QString averageText(int slot) const;
    QString minimumText(int slot) const;
    QString maximumText(int slot) const;
    QString minimumDeviationText(int slot) const;
    QString maximumDeviationText(int slot) const;
    QString lowerToleranceText(int slot) const;
    QString upperToleranceText(int slot) const;
    // Statistics: the rounded absolute tolerance + "%".
    QString lowerToleranceStatistic(int slot) const;
    QString upperToleranceStatistic(int slot) const;
    CountMessage countMessage(int slot);
    int totalDown() const;
    int totalUp() const;
    int grandTotal() const;

    // The result list: downward before upward records within each position.
    QVector<ResultRef> resultRefs(const QString& namePrefix, const QString& valueFilter,
                                  Direction direction) const;
    QVector<ResultEntry> results(const QString& namePrefix, const QString& valueFilter,
                                 Direction direction) const;
    ResultEntry result(const ResultRef& ref) const;
    QString resultLineOf(const ResultRef& ref) const;
    QString resultIdOf(const ResultRef& ref) const;
    // The record an id line names, when the id still fits the tables; it stays valid until
    // the next call.
    const DeviationRecord* record(const ResultId& id) const;

    // The values of one step or batch, each once.
    void valuesChanged(const ValueCells& cells);
    void valueChanged(int vehicle, int column) { valuesChanged({{vehicle, column}}); }
    void documentReplaced();

private:
    struct ColumnValues {
        bool valid = false;
        QVector<double> values; // by vehicle; NaN where the text is not a number
        QVector<double> sorted; // the readable values, ascending
        int firstBad = -1;      // first vehicle whose text is not a number
        QString badText;
    };

    ColumnValues& columnValues(int column);
    // false when the progress stopped the reading; the columns not read stay unknown.
    bool readColumns(const QVector<int>& columns, const Progress& progress = {}, qint64 total = 0);
    std::optional<QString> unreadable(int slot);
    bool averageIsZero(int slot) const;
    std::optional<double> readNumber(int vehicle, int column) const;
    DeviationRecord makeRecord(int vehicle, int slot, double value) const;
    void recomputeTotals();

    friend class DeviationList;
    VehicleSource source_;
    std::array<ColumnValues, 36> columns_{};
    bool hasResults_ = false;
    mutable DeviationRecord shownRecord_;
};

// Whole percent of a value against the average: |100 - round(value / average x 100)|.
QString deviationPercentText(double value, double average);
CountMessage countMessageFor(int count);
QString resultLine(const DeviationRecord& record);
QString resultIdLine(bool upward, int position, int record, const QString& vehicleIndex);
std::optional<ResultId> parseResultId(const QString& idLine);
QString noVehiclesMessage();

// Safety net of every fitting loop.
inline constexpr int kMaxFittingSteps = 100000;

} // namespace vexkor
