// Any text through the number and name filters and the German number parser.
#include "core/german_numbers.h"
#include "core/text_codec.h"
#include "fuzz_support.h"
#include "handling/value_rules.h"

using namespace vexkor;
using namespace vexkor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // First byte: field kind and sign class; the rest as Windows-1252 or as UTF-16.
    const uint8_t mode = data[0];
    const QByteArray rest = bytesOf(data + 1, size - 1);
    const QString text =
        (mode & 4) ? QString::fromUtf16(reinterpret_cast<const char16_t*>(rest.constData()),
                                        rest.size() / 2)
                   : decodeCp1252(rest);
    const QString type = (mode & 1) ? kFloat : kInteger;
    const QString sign = (mode & 2) ? kNoSign : QStringLiteral("N");

    const QString filtered = FilterNumberText(text, type, sign);
    check(filtered.size() <= text.size(), "a filter only removes");
    check(FilterNumberText(filtered, type, sign) == filtered, "the number filter is idempotent");
    check(!filtered.contains(QLatin1Char('.')), "no point");
    check(filtered.count(QLatin1Char(',')) <= (type == kFloat ? 1 : 0), "at most one comma");
    if (sign == kNoSign)
        check(!filtered.contains(QLatin1Char('-')), "no sign where none is allowed");
    const QString normal = NormalizeNumberText(filtered);
    check(!normal.isEmpty() && !normal.endsWith(QLatin1Char(',')), "normalised text");
    (void)parseDecimal(normal);
    (void)parseDecimal(text);
    (void)parseWholeNumber(text);

    QuietPrompter prompter;
    const QString name = FilterNameText(text, prompter);
    check(name.size() <= text.size(), "the name filter only removes");
    for (QChar c : name)
        check(nameAlphabet().contains(c), "names hold only their alphabet");
    check((prompter.beeps == 1) == (name != text), "a removal beeps once");
    check(FilterNameText(name, prompter) == name, "the name filter is idempotent");
    return 0;
}
