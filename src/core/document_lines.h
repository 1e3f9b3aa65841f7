#pragma once

#include "core/line_view.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <optional>
#include <vector>

namespace vexkor {

// The lines of a loaded file. The file's bytes are kept as read, in one buffer, and each line
// is a place in it: a 60 MB file costs about its size, not twice it as UTF-16 texts, and
// nothing is decoded until a line is asked for. A line the program puts in or replaces is
// kept as its own text. The buffer never changes once cut, so a view into a file line stays
// valid as long as the lines do (also after the line was replaced).
//
// A file line with a byte 0x80-0x9F (where Windows-1252 and Latin-1 differ) is kept decoded:
// every file line in the buffer therefore reads as Latin-1.
class DocumentLines {
public:
    DocumentLines() = default;
    // Lines given as texts (tests, files built in memory): those Latin-1 holds go into one
    // buffer as a file's would.
    DocumentLines(const QStringList& lines);
    DocumentLines(std::initializer_list<QString> lines) : DocumentLines(QStringList(lines)) {}
    // The lines of `bytes` (already cut at a NUL and without a byte-order mark) from `from` on,
    // split at CR LF, CR or LF (a final break adds no empty line); none when there are more
    // than `most`.
    static std::optional<DocumentLines> cut(QByteArray bytes, qsizetype from, qsizetype most);

    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return entries_.empty(); }

    // The line decoded.
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    // As QStringList::value: `otherwise` outside the lines.
    QString value(qsizetype i, const QString& otherwise = {}) const;
    // The line without a copy; valid until it is replaced or taken out, or, for a line of the
    // file, as long as these lines live.
    LineView view(qsizetype i) const;
    // The line is the file's as cut, not one put in or replaced since.
    bool isFileLine(qsizetype i) const {
        return !(entries_[static_cast<std::size_t>(i)].size & kOwn);
    }
    // Where a file line (isFileLine) stands in the buffer, and the text at such a place; a
    // place outside the buffer (a row of lines since replaced by others) reads as empty.
    quint32 fileStart(qsizetype i) const { return entries_[static_cast<std::size_t>(i)].start; }
    quint32 fileSize(qsizetype i) const { return entries_[static_cast<std::size_t>(i)].size; }
    LineView fileText(quint32 start, quint32 size) const {
        if (qsizetype{start} + size > bytes_.size())
            return {};
        return QLatin1StringView(bytes_.constData() + start, size);
    }
    // The first character of the line, 0 for an empty one.
    char16_t firstChar(qsizetype i) const {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.size & kOwn)
            return own_[e.start].isEmpty() ? u'\0' : own_[e.start].front().unicode();
        return e.size ? static_cast<unsigned char>(bytes_.constData()[e.start]) : u'\0';
    }
    QString constFirst() const { return at(0); }
    QString constLast() const { return at(size() - 1); }

    void replace(qsizetype i, const QString& line);
    // A file line stands for its first `size` characters from here on (a rebuild that only
    // drops what follows the last value).
    void shorten(qsizetype i, qsizetype size);
    void insert(qsizetype i, const QString& line);
    void removeAt(qsizetype i);
    void append(const QString& line);

    QStringList toStringList() const;
    bool operator==(const QStringList& lines) const { return toStringList() == lines; }
    bool operator==(const DocumentLines& other) const {
        return toStringList() == other.toStringList();
    }

    // The lines decoded, one by one.
    class const_iterator {
    public:
        using value_type = QString;
        using difference_type = qsizetype;
        const_iterator(const DocumentLines* lines, qsizetype at) : lines_(lines), at_(at) {}
        QString operator*() const { return lines_->at(at_); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const DocumentLines* lines_;
        qsizetype at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // Every line encoded and followed by CR LF, the last one too; the byte-order mark in
    // front when asked for, and also when the first line's own text begins with it.
    QByteArray joined(bool bom) const;

private:
    static constexpr quint32 kOwn = 0x80000000u;
    struct Entry {
        quint32 start = 0; // in bytes_; for an own line its index in own_
        quint32 size = 0;  // bytes; with kOwn: an own line
    };
    Entry ownEntry(const QString& line);
    QByteArray bytes_;
    std::vector<Entry> entries_;
    QVector<QString> own_;
};

} // namespace vexkor
