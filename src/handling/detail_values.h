#pragma once

#include <QString>

#include <array>
#include <optional>

namespace vexkor {

// The public name of a flag bit and its German caption; an unnamed bit has an empty name.
struct FlagName {
    const char* name;
    const char16_t* caption;
};

// Column 31 (model flags) and column 32 (handling flags), bit 0 (value 1) to bit 31.
const std::array<FlagName, 32>& modelFlagNames();
const std::array<FlagName, 32>& handlingFlagNames();

// A flag column's text as the game reads it: 1 to 8 hexadecimal digits, either case.
// Anything else is no flag value, and nothing of the program rewrites it.
std::optional<quint32> parseFlagText(const QString& text);

// A flag value written like another text of its column: that text's width (leading zeros
// kept), growing only when a higher digit is needed, and its letter case (upper case where
// it has no letters).
QString flagText(quint32 value, const QString& like);

// The light types of columns 33 and 34, in their number order.
const std::array<const char16_t*, 4>& lightTypeNames();
// The light type a text stands for exactly ("0" to "3"); none for any other text.
std::optional<int> lightTypeOf(const QString& text);

// Column 35 holds one whole number, or the rest of a longer line.
bool isSingleNumber(const QString& text);

} // namespace vexkor
