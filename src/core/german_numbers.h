#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vexkor {

// Text <-> number with the decimal comma. Group separators are not accepted, so
// "1.500" is not a number; a point is never a decimal separator here.
std::optional<double> parseDecimal(QStringView text);
// parseDecimal of the text's display form (every point a comma), read in place: the
// analysis reads hundreds of thousands of values straight from the file's lines.
std::optional<double> parseDecimalOfFileForm(QStringView text);
std::optional<qint64> parseWholeNumber(const QString& text);
// A number (0 false, anything else true) or True/False in any letter case.
std::optional<bool> parseTruthValue(const QString& text);

// The wording of the platform's own conversion errors.
QString notADecimalMessage(const QString& text);
QString notAWholeNumberMessage(const QString& text);
QString notATruthValueMessage(const QString& text);

// Rounding on the decimal digits (not on the binary value): 0.285 to 2 decimals is 0.29.
double roundHalfAwayFromZero(double value, int decimals);
double roundHalfToEven(double value, int decimals);

// Fixed number of decimals, decimal comma, no group separators.
QString formatFixed(double value, int decimals);
// The shortest general form: up to 15 significant digits, no trailing zeros, decimal comma.
QString formatGeneral(double value);
// Rounded half to even to a whole number; never "-0".
QString formatWholeHalfToEven(double value);
// formatFixed, but in exponent form (15 significant digits, "E+nn") once the integer
// part would have more than maxIntegerDigits digits.
QString formatFixedOrExponent(double value, int decimals, int maxIntegerDigits);

// The shortest text that reads back as the same float as the value (the game reads its
// numbers as floats), in fixed form and never with an exponent, decimal comma, padded with
// zeros to at least minDecimals decimals; "-0" is "0". Empty for a value no float holds.
QString formatShortestFloat(double value, int minDecimals);
// The number of digits after the decimal comma or point of a number's text.
int decimalsOf(QStringView text);

} // namespace vexkor
