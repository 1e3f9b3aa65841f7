#pragma once

#include <QString>
#include <QStringView>

#include <cstring>

namespace vexkor {

// A few short texts in one block instead of a string each, so a step over many of them
// reads one block per owner rather than a scattered allocation per text. The block begins
// with the count and the end of each text (32 bits each, in two UTF-16 units); the texts
// follow one after another. A copy shares the block until one of them changes.
class PackedTexts {
public:
    qsizetype size() const { return block_.isEmpty() ? 0 : word(0); }
    bool isEmpty() const { return size() == 0; }
    // Valid until the texts change.
    QStringView at(qsizetype i) const {
        const qsizetype from = start(i);
        return QStringView(block_).mid(textsBegin() + from, word(i + 1) - from);
    }
    void replace(qsizetype i, QStringView text);
    // The text goes before text i (at the end for i == size()).
    void insert(qsizetype i, QStringView text);
    void clear() { block_.clear(); }

private:
    // The words are only ever read here: memcpy keeps them free of alignment and aliasing
    // rules, and lets a run of them be moved as 32-bit numbers.
    static quint32 readWord(const QChar* p) {
        quint32 value = 0;
        std::memcpy(&value, static_cast<const void*>(p), sizeof value);
        return value;
    }
    static void writeWord(QChar* p, quint32 value) {
        std::memcpy(static_cast<void*>(p), &value, sizeof value);
    }
    quint32 word(qsizetype i) const { return readWord(block_.constData() + 2 * i); }
    // The ends of texts from `first` on move by `by`; p is the block's detached data.
    static void moveEnds(QChar* p, qsizetype first, qsizetype last, qsizetype by);
    qsizetype start(qsizetype i) const { return i == 0 ? 0 : word(i); }
    qsizetype textsBegin() const { return 2 * (size() + 1); }
    bool holds(QStringView text) const;

    QString block_;
};

} // namespace vexkor
