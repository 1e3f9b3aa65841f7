#include "handling/range_guard.h"

#include "core/prompter.h"
#include "core/text_forms.h"
#include "handling/detail_values.h"
#include "handling/field_catalogue.h"

#include <array>
#include <cmath>
#include <optional>

namespace vexkor {
namespace {

// The n-th decimal's weight as dividing by ten digit after digit gives it, worked out once.
constexpr int kScaledDecimals = 40;
constexpr std::array<double, kScaledDecimals> kDecimalScales = [] {
    std::array<double, kScaledDecimals> scales{};
    double scale = 0.1;
    for (double& s : scales) {
        s = scale;
        scale /= 10;
    }
    return scales;
}();

} // namespace

std::optional<double> rangeNumberByDigits(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    double value = 0;
    double scale = 0; // 0 before the decimal mark
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - u'0');
            } else {
                value += (c - u'0') * scale;
                scale /= 10;
            }
        } else if ((c == u',' || c == u'.') && scale == 0) {
            scale = 0.1;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> rangeNumber(QStringView text) {
    // The same sums without a division per decimal; longer decimal parts go the long way.
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    double value = 0;
    int decimals = -1; // -1 before the decimal mark
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (decimals < 0) {
                value = value * 10 + (c - u'0');
            } else if (decimals < kScaledDecimals) {
                value += (c - u'0') * kDecimalScales[static_cast<std::size_t>(decimals++)];
            } else {
                return rangeNumberByDigits(text);
            }
        } else if ((c == u',' || c == u'.') && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

namespace {

struct Bounds {
    double low = 0;
    double high = 0;
};

const std::array<Bounds, kColumnCount>& bounds() {
    static const std::array<Bounds, kColumnCount> table = [] {
        std::array<Bounds, kColumnCount> b{};
        for (const ValueRange& r : valueRanges()) {
            if (r.kind != RangeKind::Number)
                continue;
            b[static_cast<std::size_t>(r.column)] = {rangeNumber(QStringView(r.low)).value_or(0),
                                                     rangeNumber(QStringView(r.high)).value_or(0)};
        }
        return b;
    }();
    return table;
}

// "F, R oder 4" -> {"F", "R", "4"}, once per column.
const std::array<QStringList, kColumnCount>& listedTexts() {
    static const std::array<QStringList, kColumnCount> table = [] {
        std::array<QStringList, kColumnCount> lists;
        for (const ValueRange& r : valueRanges()) {
            if (r.kind != RangeKind::Letters)
                continue;
            QString words = QString::fromUtf16(r.low);
            words.replace(QStringLiteral(" oder "), QStringLiteral(", "));
            lists[static_cast<std::size_t>(r.column)] = words.split(QStringLiteral(", "));
        }
        return lists;
    }();
    return table;
}

bool isName(QStringView text) {
    if (text.isEmpty() || text.size() > 14 || text[0] < QLatin1Char('A') ||
        text[0] > QLatin1Char('Z'))
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

QString upperAboveLowerRule(const QString& lower) {
    return QStringLiteral("größer als die Untere Federungsgrenze (%1)").arg(lower);
}

} // namespace

bool inRange(int column, QStringView text) {
    if (column < 0 || column >= kColumnCount)
        return true;
    const ValueRange& range = valueRange(column);
    switch (range.kind) {
    case RangeKind::Name:
        return isName(text);
    case RangeKind::Letters:
        return listedTexts()[static_cast<std::size_t>(column)].contains(text);
    case RangeKind::Hex:
        return parseFlagText(text).has_value();
    case RangeKind::Number: {
        const std::optional<double> n = rangeNumber(text);
        if (!n)
            return false;
        const Bounds& b = bounds()[static_cast<std::size_t>(column)];
        return *n >= b.low && *n <= b.high;
    }
    }
    return true;
}

QString rangeProblem(const HandlingDocument& doc, int vehicle, int column) {
    return rangeProblem(doc, vehicle, column, doc.value(vehicle, column));
}

QString rangeProblem(const HandlingDocument& doc, int vehicle, int column, QStringView text) {
    if (!inRange(column, text)) {
        static const std::array<QString, kColumnCount> shown = [] {
            std::array<QString, kColumnCount> texts;
            for (int c = 0; c < kColumnCount; ++c)
                texts[static_cast<std::size_t>(c)] = PointsToCommas(rangeText(c));
            return texts;
        }();
        return shown[static_cast<std::size_t>(column)];
    }
    if (column == ColObereFederungsgrenze || column == ColUntereFederungsgrenze) {
        // A point reads like a comma here, so the texts need no display form.
        const auto upper = rangeNumber(doc.textView(vehicle, ColObereFederungsgrenze));
        const auto lower = rangeNumber(doc.textView(vehicle, ColUntereFederungsgrenze));
        if (upper && lower && *upper <= *lower && column == ColObereFederungsgrenze)
            return upperAboveLowerRule(doc.value(vehicle, ColUntereFederungsgrenze));
        if (upper && lower && *upper <= *lower)
            return QStringLiteral("kleiner als die Obere Federungsgrenze (%1)")
                .arg(doc.value(vehicle, ColObereFederungsgrenze));
    }
    return {};
}

QVector<RangeFinding> findRangeProblems(const HandlingDocument& doc) {
    QVector<RangeFinding> findings;
    doc.forEachChange([&](int vehicle, int column, QStringView text) {
        QString problem = rangeProblem(doc, vehicle, column, text);
        if (!problem.isEmpty())
            findings.append({vehicle, column, doc.value(vehicle, ColName), text.toString(),
                             std::move(problem)});
    });
    return findings;
}

QString rangeQuestion(const QVector<RangeFinding>& findings) {
    QString text = QStringLiteral("Diese geänderten Werte liegen außerhalb des Bereichs, den das "
                                  "Spiel verträgt:");
    const qsizetype shown = std::min<qsizetype>(findings.size(), kMaxRangeRows);
    for (qsizetype i = 0; i < shown; ++i) {
        const RangeFinding& f = findings[i];
        text += QStringLiteral("\n\r%1, %2: %3 (erlaubt: %4)")
                    .arg(f.vehicleName, valueCaption(f.column),
                         f.value.isEmpty() ? QStringLiteral("leer") : f.value, f.allowed);
    }
    if (findings.size() > shown)
        text += QStringLiteral("\n\r… und %1 weitere.").arg(findings.size() - shown);
    text += QStringLiteral("\n\r\n\rTrotzdem speichern?");
    return text;
}

bool confirmRanges(const ProgramState& state, Prompter& prompter) {
    const QVector<RangeFinding> findings = findRangeProblems(state.doc);
    if (findings.isEmpty())
        return true;
    return prompter.question(BoxKind::Warning, rangeQuestion(findings), Button::Yes | Button::No,
                             Button::No, Button::No) == Button::Yes;
}

} // namespace vexkor
