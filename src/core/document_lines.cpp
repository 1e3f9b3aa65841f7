#include "core/document_lines.h"

#include "core/line_file.h"
#include "core/native_file.h"
#include "core/text_codec.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexkor {
namespace {

// Where Windows-1252 and Latin-1 read a byte differently.
inline bool readsApart(unsigned char b) {
    return (b & 0xE0) == 0x80;
}

bool holdsAsLatin1(QStringView line) {
    for (const QChar c : line) {
        if (c.unicode() > 0xFF || readsApart(static_cast<unsigned char>(c.unicode())))
            return false;
    }
    return true;
}

// The first byte from `i` on that is a line break or reads apart, or `size`.
qsizetype nextMark(const char* data, qsizetype i, qsizetype size) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: nearly every byte of a handling file is plain text.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i top = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i apart = _mm_set1_epi8(static_cast<char>(0x80));
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                         _mm_cmpeq_epi8(_mm_and_si128(v, top), apart));
        const int mask = _mm_movemask_epi8(hit);
        if (mask)
            return i + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == '\n' || b == '\r' || readsApart(b))
            return i;
    }
    return size;
}

} // namespace

DocumentLines::DocumentLines(const QStringList& lines) {
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size();
    bytes_.reserve(total);
    entries_.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        if (holdsAsLatin1(line)) {
            entries_.push_back(
                {static_cast<quint32>(bytes_.size()), static_cast<quint32>(line.size())});
            bytes_.append(line.toLatin1());
        } else {
            entries_.push_back(ownEntry(line));
        }
    }
}

std::optional<DocumentLines> DocumentLines::cut(QByteArray bytes, qsizetype from, qsizetype most) {
    DocumentLines lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // A handling file's lines are about 100 bytes long: room for them at once, mostly.
    lines.entries_.reserve(static_cast<std::size_t>(std::min(most, size / 96 + 16)));
    qsizetype start = from;
    bool apart = false;
    const auto endLine = [&](qsizetype end) {
        if (lines.size() == most)
            return false;
        if (apart) {
            lines.entries_.push_back(
                lines.ownEntry(decodeCp1252(QByteArrayView(data + start, end - start))));
            apart = false;
        } else {
            lines.entries_.push_back(
                {static_cast<quint32>(start), static_cast<quint32>(end - start)});
        }
        return true;
    };
    for (qsizetype i = nextMark(data, from, size); i < size; i = nextMark(data, i + 1, size)) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            apart = true;
            continue;
        }
        if (!endLine(i))
            return std::nullopt;
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size && !endLine(size))
        return std::nullopt;
    // The views point into this buffer: it is moved, never copied or changed.
    lines.bytes_ = std::move(bytes);
    return lines;
}

QString DocumentLines::at(qsizetype i) const {
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.size & kOwn)
        return own_[e.start];
    return QString::fromLatin1(bytes_.constData() + e.start, e.size);
}

QString DocumentLines::value(qsizetype i, const QString& otherwise) const {
    return i >= 0 && i < size() ? at(i) : otherwise;
}

LineView DocumentLines::view(qsizetype i) const {
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.size & kOwn)
        return QStringView(own_[e.start]);
    return QLatin1StringView(bytes_.constData() + e.start, e.size);
}

DocumentLines::Entry DocumentLines::ownEntry(const QString& line) {
    own_.append(line);
    return {static_cast<quint32>(own_.size() - 1), kOwn};
}

void DocumentLines::replace(qsizetype i, const QString& line) {
    Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.size & kOwn)
        own_[e.start] = line;
    else
        e = ownEntry(line);
}

void DocumentLines::shorten(qsizetype i, qsizetype size) {
    Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.size & kOwn)
        own_[e.start].truncate(size);
    else if (size < e.size)
        e.size = static_cast<quint32>(size);
}

void DocumentLines::insert(qsizetype i, const QString& line) {
    const Entry e = ownEntry(line);
    entries_.insert(entries_.begin() + i, e);
}

void DocumentLines::removeAt(qsizetype i) {
    const Entry e = entries_[static_cast<std::size_t>(i)];
    if (e.size & kOwn)
        own_[e.start] = QString();
    entries_.erase(entries_.begin() + i);
}

void DocumentLines::append(const QString& line) {
    insert(size(), line);
}

QStringList DocumentLines::toStringList() const {
    QStringList lines;
    lines.reserve(size());
    for (const QString& line : *this)
        lines.append(line);
    return lines;
}

QByteArray DocumentLines::joined(bool bom) const {
    qsizetype total = bom ? 3 : 0;
    for (const Entry& e : entries_)
        total += ((e.size & kOwn) ? own_[e.start].size() : e.size) + 2;
    // Written in place: a 60 MB file is one copy, not half a million appends.
    QByteArray out(total, Qt::Uninitialized);
    char* to = out.data();
    preferLargePages(to, total);
    if (bom) {
        to = std::copy_n(kByteOrderMark, 3, to);
    }
    for (const Entry& e : entries_) {
        if (e.size & kOwn) {
            to = writeCp1252(to, own_[e.start]);
        } else {
            std::memcpy(to, bytes_.constData() + e.start, e.size);
            to += e.size;
        }
        to[0] = '\r';
        to[1] = '\n';
        to += 2;
    }
    // A reader would take these bytes at the start for the mark.
    if (!bom && startsWithByteOrderMark(out))
        out.prepend(kByteOrderMark);
    return out;
}

} // namespace vexkor
