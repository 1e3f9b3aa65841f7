#pragma once

#include <QString>

namespace vexkor {

// What typing or pasting into a filtered box leaves. Only the part that came in (between
// the unchanged start and end of the text) is filtered to the characters of `alphabet`, so
// a stored text with characters that cannot be typed keeps them; the text never grows
// beyond `maxLength`. The caret goes behind what was kept of the typed part. One beep is
// due when anything typed was removed, for a bad character and for the length alike.
struct TypedText {
    QString text;
    int caret = 0;
    bool beep = false;
};
TypedText FilterTypedText(const QString& before, const QString& after, int maxLength,
                          const QString& alphabet);

} // namespace vexkor
