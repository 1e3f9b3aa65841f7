#include "core/german_numbers.h"

#include "core/text_forms.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vexkor {
namespace {

QLocale germanLocale() {
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

enum class Tie { AwayFromZero, ToEven };

// Rounds the value as it is written with 15 significant digits, so the decimal text a
// user sees decides the tie, not the nearest binary fraction.
double roundDecimal(double value, int decimals, Tie tie) {
    if (!std::isfinite(value) || decimals > 15)
        return value;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d.dddddddddddddde[+-]xx
    QByteArray digits;
    digits.append(buffer[0]);
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);
    // digits[k] has the weight 10^(exponent - k); keep the digits with weight >= 10^-decimals.
    const int keep = exponent + decimals + 1;
    if (keep < 0)
        return value < 0 ? -0.0 : 0.0;
    if (keep >= digits.size())
        return value;
    QByteArray kept = digits.left(keep);
    const QByteArray rest = digits.mid(keep);
    bool roundUp = false;
    if (rest[0] > '5') {
        roundUp = true;
    } else if (rest[0] == '5') {
        const bool exactTie = rest.mid(1).count('0') == rest.size() - 1;
        if (!exactTie || tie == Tie::AwayFromZero)
            roundUp = true;
        else
            roundUp = !kept.isEmpty() && ((kept.back() - '0') % 2 == 1);
    }
    double magnitude = kept.isEmpty() ? 0.0 : std::strtod(kept.constData(), nullptr);
    if (roundUp)
        magnitude += 1.0;
    // Scale through a decimal text to avoid a product like 29 * 0.01 = 0.29000000000000004.
    std::snprintf(buffer, sizeof buffer, "%.0fe%d", magnitude, -decimals);
    const double result = std::strtod(buffer, nullptr);
    return value < 0 ? -result : result;
}

} // namespace

namespace {

// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common texts of a handling file ("-0,25", "1700") read without a locale; the
// conversion is exact either way. Up to 15 digits with up to 22 after the comma, the digits
// and the power of ten are exact doubles and one division rounds correctly, as from_chars
// does; that covers nearly every value and saves most of the time of reading a file's numbers.
std::optional<double> parsePlainDecimal(QStringView text, bool pointIsComma = false) {
    char buffer[64];
    const qsizetype size = text.size();
    if (size == 0 || size >= qsizetype(sizeof buffer))
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = text[0] == QLatin1Char('-');
    if (negative)
        buffer[i++] = '-';
    qsizetype digits = 0;
    qsizetype allDigits = 0;
    qsizetype fractionDigits = 0;
    quint64 mantissa = 0;
    bool comma = false;
    for (; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            buffer[i] = static_cast<char>(c);
            ++digits;
            if (++allDigits <= 15)
                mantissa = mantissa * 10 + (c - u'0');
            if (comma)
                ++fractionDigits;
        } else if ((c == u',' || (pointIsComma && c == u'.')) && !comma && digits > 0) {
            buffer[i] = '.';
            comma = true;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (allDigits <= 15 && fractionDigits < qsizetype(kExactPowersOfTen.size())) {
        const double value = static_cast<double>(mantissa) /
                             kExactPowersOfTen[static_cast<std::size_t>(fractionDigits)];
        return negative ? -value : value;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + size, value);
    if (error != std::errc() || end != buffer + size || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseDecimal(QStringView text) {
    if (const auto plain = parsePlainDecimal(text))
        return plain;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('.')))
        return std::nullopt;
    bool ok = false;
    const double value = germanLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimalOfFileForm(QStringView text) {
    if (const auto plain = parsePlainDecimal(text, true))
        return plain;
    return parseDecimal(PointsToCommas(text.toString()));
}

std::optional<qint64> parseWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> parseTruthValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = parseDecimal(trimmed))
        return *number != 0.0;
    return std::nullopt;
}

QString notADecimalMessage(const QString& text) {
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text);
}

QString notAWholeNumberMessage(const QString& text) {
    return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
}

QString notATruthValueMessage(const QString& text) {
    return QStringLiteral("'%1' ist kein gültiger Boolescher Wert.").arg(text);
}

double roundHalfAwayFromZero(double value, int decimals) {
    return roundDecimal(value, decimals, Tie::AwayFromZero);
}

double roundHalfToEven(double value, int decimals) {
    return roundDecimal(value, decimals, Tie::ToEven);
}

QString formatFixed(double value, int decimals) {
    QString text = QString::number(roundHalfAwayFromZero(value, decimals), 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) &&
        text.count(QLatin1Char('0')) == text.size() - 1 - (decimals > 0 ? 1 : 0))
        text.remove(0, 1); // no "-0,00"
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatGeneral(double value) {
    if (value == 0.0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatWholeHalfToEven(double value) {
    const double rounded = roundHalfToEven(value, 0);
    if (rounded == 0.0)
        return QStringLiteral("0");
    return QString::number(rounded, 'f', 0);
}

QString formatFixedOrExponent(double value, int decimals, int maxIntegerDigits) {
    if (std::isfinite(value) &&
        std::fabs(roundHalfAwayFromZero(value, decimals)) < std::pow(10.0, maxIntegerDigits))
        return formatFixed(value, decimals);
    QString text = QString::number(value, 'E', 14); // d.ddddddddddddddE+xx
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e > 0) {
        QString mantissa = text.left(e);
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
        text = mantissa + text.mid(e);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatShortestFloat(double value, int minDecimals) {
    const auto single = static_cast<float>(value);
    if (!std::isfinite(value) || !std::isfinite(single))
        return {};
    // The shortest digits come in the scientific form; the fixed form of the library would
    // write a large float's exact value ("3000000053248") instead of its shortest digits.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            std::fabs(single), std::chars_format::scientific);
    if (error != std::errc())
        return {};
    const std::string_view written(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = written.find('e');
    if (e == std::string_view::npos)
        return {};
    QString digits;
    for (char c : written.substr(0, e)) {
        if (c != '.')
            digits += QLatin1Char(c);
    }
    int exponent = 0;
    std::from_chars(written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0),
                    written.data() + written.size(), exponent);
    // digits d0 d1 d2 ... stand for d0.d1d2... * 10^exponent.
    const auto count = static_cast<int>(digits.size());
    QString text;
    if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= count) {
        text = digits + QString(exponent + 1 - count, QLatin1Char('0'));
    } else {
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    if (single == 0.0F)
        text = QStringLiteral("0");
    else if (single < 0.0F)
        text.prepend(QLatin1Char('-'));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    if (decimals < minDecimals) {
        if (point < 0)
            text += QLatin1Char('.');
        text += QString(minDecimals - decimals, QLatin1Char('0'));
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

int decimalsOf(QStringView text) {
    qsizetype mark = text.indexOf(QLatin1Char(','));
    if (mark < 0)
        mark = text.indexOf(QLatin1Char('.'));
    if (mark < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = mark + 1; i < text.size() && text[i].isDigit(); ++i)
        ++digits;
    return digits;
}

} // namespace vexkor
