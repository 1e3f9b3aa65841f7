#include "handling/value_rules.h"

#include "core/german_numbers.h"
#include "handling/field_catalogue.h"

#include <algorithm>
#include <cmath>

namespace vexkor {
namespace {

bool isDigitOrMinus(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

QString keepOnly(const QString& text, bool (*keep)(QChar)) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (keep(c))
            out.append(c);
    }
    return out;
}

} // namespace

QString FilterNumberText(const QString& text, const QString& fieldType, const QString& signClass) {
    QString result = text;
    if (fieldType == kFloat) {
        result.replace(QLatin1Char('.'), QLatin1Char(','));
        result =
            keepOnly(result, [](QChar c) { return isDigitOrMinus(c) || c == QLatin1Char(','); });
        const qsizetype comma = result.indexOf(QLatin1Char(','));
        if (comma >= 0)
            result = result.left(comma + 1) + keepOnly(result.mid(comma + 1), isDigitOrMinus);
    } else if (fieldType == kInteger) {
        result = keepOnly(result, isDigitOrMinus);
    }
    if (signClass == kNoSign) {
        result.remove(QLatin1Char('-'));
    } else if (signClass == kLeadingSign) {
        const bool negative = result.startsWith(QLatin1Char('-'));
        result.remove(QLatin1Char('-'));
        if (negative)
            result.prepend(QLatin1Char('-'));
    }
    return result;
}

QString NormalizeNumberText(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(","))
        return QStringLiteral("0");
    if (text.endsWith(QLatin1Char(',')))
        return text.left(text.size() - 1);
    return text;
}

QString StoreEditedValue(ProgramState& state, Prompter& prompter, int vehicle, const QString& text,
                         const QString& fieldType, const QString& signClass, int column) {
    const QString filtered = FilterNumberText(text, fieldType, signClass);
    if (filtered != text)
        prompter.beep();
    state.SetVehicleValue(vehicle, column, NormalizeNumberText(filtered));
    return filtered;
}

const QString& nameAlphabet() {
    static const QString alphabet = QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜabcdefghijklmnopqrstuvwxyzäöüß1234567890 -_,;.:/&+=");
    return alphabet;
}

QString FilterNameText(const QString& text, Prompter& prompter) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (nameAlphabet().contains(c))
            out.append(c);
    }
    if (out != text)
        prompter.beep();
    return out;
}

SliderStep computeSliderStep(int kind, int x, const std::optional<QString>& valueText) {
    SliderStep step;
    const SliderScale* scale = sliderScale(kind);
    if (!scale) {
        step.ok = false;
        return step;
    }
    const bool hasText = valueText.has_value() && !valueText->isEmpty();
    if (hasText) {
        const auto number = parseDecimal(*valueText);
        if (!number) {
            step.ok = false;
            step.error = notADecimalMessage(*valueText);
            return step;
        }
        double value = roundHalfAwayFromZero(*number, 2);
        if (scale->factor == 1)
            value = roundHalfAwayFromZero(value, 0);
        else if (scale->factor == 10)
            value = roundHalfAwayFromZero(value, 1);
        const double scaled = std::round(value * scale->factor);
        // Far outside any bar; clip before converting so a huge text cannot overflow.
        step.position = static_cast<int>(std::clamp(scaled, -1.0e9, 1.0e9));
    } else {
        // x is clamped to the bar first: min + x must not overflow for a far-away mouse.
        step.position = scale->min + std::clamp(x, 0, scale->max - scale->min);
    }
    step.onScale = hasText ? step.position >= scale->min && step.position <= scale->max
                           : !valueText.has_value();
    if (step.position > scale->max)
        step.position = scale->max;
    step.label = formatFixed(static_cast<double>(step.position) / scale->factor, scale->decimals);
    if (hasText)
        step.label = *valueText;
    step.storeText = step.label;
    return step;
}

GearPosition gearPositionFor(const QString& text) {
    GearPosition gear;
    const auto number = parseWholeNumber(text);
    if (!number) {
        gear.ok = false;
        gear.error = notAWholeNumberMessage(text);
        return gear;
    }
    gear.position = static_cast<int>(std::clamp<qint64>(*number, 1, 5));
    return gear;
}

int driveTypePosition(const QString& text) {
    if (text == QLatin1String("F"))
        return 1;
    if (text == QLatin1String("R"))
        return 2;
    return 3;
}

QString driveTypeText(int position) {
    switch (position) {
    case 1:
        return QStringLiteral("F");
    case 2:
        return QStringLiteral("R");
    default:
        return QStringLiteral("4");
    }
}

int engineTypePosition(const QString& text) {
    if (text == QLatin1String("P"))
        return 1;
    if (text == QLatin1String("D"))
        return 2;
    return 3;
}

QString engineTypeText(int position) {
    switch (position) {
    case 1:
        return QStringLiteral("P");
    case 2:
        return QStringLiteral("D");
    default:
        return QStringLiteral("E");
    }
}

AbsState absStateFor(const QString& text) {
    AbsState abs;
    const auto value = parseTruthValue(text);
    if (!value) {
        abs.ok = false;
        abs.error = notATruthValueMessage(text);
        return abs;
    }
    abs.checked = *value;
    return abs;
}

} // namespace vexkor
