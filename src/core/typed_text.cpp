#include "core/typed_text.h"

#include <algorithm>

namespace vexkor {

TypedText FilterTypedText(const QString& before, const QString& after, int maxLength,
                          const QString& alphabet) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QString typed = after.mid(prefix, after.size() - prefix - suffix);
    QString kept;
    kept.reserve(typed.size());
    for (const QChar c : typed) {
        if (alphabet.contains(c))
            kept.append(c);
    }
    const qsizetype rest = after.size() - typed.size();
    if (rest + kept.size() > maxLength)
        kept.truncate(std::max<qsizetype>(0, maxLength - rest));
    TypedText result;
    result.text = after.left(prefix) + kept + after.right(suffix);
    result.caret = static_cast<int>(prefix + kept.size());
    result.beep = kept.size() != typed.size();
    return result;
}

} // namespace vexkor
