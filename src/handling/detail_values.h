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

// A flag column's text as the game reads it: hexadecimal digits, either case. The game keeps
// the low 32 bits, so of a longer text it reads only the last 8 digits; anything else is no
// flag value, and nothing of the program rewrites it.
std::optional<quint32> parseFlagText(QStringView text);
// The leading digits of a flag text that the game does not read (beyond the last 8).
qsizetype unreadFlagDigits(QStringView text);

// A flag text after its bits became `value`: `now` with only the digits that changed
// rewritten, in the width and letter case of `reference` (the file's text), growing only
// where a higher digit is needed; leading digits beyond the last 8 stay as `now` has them.
// A reference that is no flag text counts as `now`.
QString flagText(quint32 value, const QString& now, const QString& reference);

// The light types of columns 33 and 34, in their number order.
const std::array<const char16_t*, 4>& lightTypeNames();
// The light type a text stands for exactly ("0" to "3"); none for any other text.
std::optional<int> lightTypeOf(const QString& text);

// Column 35 holds one whole number, or the rest of a longer line.
bool isSingleNumber(const QString& text);

} // namespace vexkor
