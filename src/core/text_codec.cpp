#include "core/text_codec.h"

#include <array>

namespace vexkor {
namespace {

constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString decodeCp1252(QByteArrayView bytes) {
    // Latin-1 is right for every byte but 0x80-0x9F; patch those afterwards.
    QString text = QString::fromLatin1(bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0)
            text[i] = QChar(kHighTable[b - 0x80]);
    }
    return text;
}

char* writeCp1252(char* dest, QStringView text) {
    const char16_t* src = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        dest[i] = src[i] < 0x80 ? static_cast<char>(src[i]) : encodeChar(src[i]);
    return dest + text.size();
}

void appendCp1252(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    writeCp1252(out.data() + start, text);
}

bool fitsCp1252(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() != u'?' && encodeChar(c.unicode()) == '?')
            return false;
    }
    return true;
}

QByteArray encodeCp1252(const QString& text) {
    QByteArray bytes;
    appendCp1252(bytes, text);
    return bytes;
}

} // namespace vexkor
