#include "handling/packed_texts.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vexkor {

void PackedTexts::moveEnds(QChar* p, qsizetype first, qsizetype last, qsizetype by) {
    for (qsizetype j = first; j <= last; ++j)
        writeWord(p + 2 * (j + 1), readWord(p + 2 * (j + 1)) + static_cast<quint32>(by));
}

bool PackedTexts::holds(QStringView text) const {
    const std::less<const QChar*> before;
    const QChar* begin = block_.constData();
    return !text.isEmpty() && !before(text.data(), begin) &&
           before(text.data(), begin + block_.size());
}

void PackedTexts::replace(qsizetype i, QStringView text) {
    if (holds(text)) {
        const QString copy = text.toString();
        replace(i, copy);
        return;
    }
    const QStringView now = at(i);
    if (now == text)
        return; // a shared block stays shared
    const qsizetype from = textsBegin() + start(i);
    const qsizetype oldEnd = from + now.size();
    const qsizetype total = block_.size();
    const qsizetype grows = text.size() - now.size();
    if (grows > 0)
        block_.resize(total + grows);
    // One pointer for the whole change: data() checks for sharing at every call.
    QChar* p = block_.data();
    if (grows != 0) {
        std::memmove(p + oldEnd + grows, p + oldEnd, (total - oldEnd) * sizeof(QChar));
        moveEnds(p, i, size() - 1, grows);
    }
    std::copy(text.begin(), text.end(), p + from);
    if (grows < 0)
        block_.truncate(total + grows);
}

void PackedTexts::insert(qsizetype i, QStringView text) {
    if (holds(text)) {
        const QString copy = text.toString();
        insert(i, copy);
        return;
    }
    if (block_.isEmpty())
        block_ = QString(2, QChar(0));
    const qsizetype count = size();
    const qsizetype from = start(i);
    block_.insert(textsBegin() + from, text.data(), text.size());
    // Its end goes in before the ends of the texts after it; the texts begin two units later.
    const QChar end[2] = {};
    block_.insert(2 * (i + 1), end, 2);
    QChar* p = block_.data();
    writeWord(p + 2 * (i + 1), static_cast<quint32>(from + text.size()));
    moveEnds(p, i + 1, count, text.size());
    writeWord(p, static_cast<quint32>(count + 1));
}

} // namespace vexkor
