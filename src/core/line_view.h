#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace vexkor {

// A line's text or a piece of it, without a copy: either bytes of a file that read as
// Latin-1 (the file's own lines) or UTF-16 (a line the program made).
class LineView {
public:
    LineView() = default;
    LineView(QLatin1StringView text) : data_(text.data()), size_(text.size()), wide_(false) {}
    LineView(QStringView text) : data_(text.utf16()), size_(text.size()), wide_(true) {}
    LineView(const QString& text) : LineView(QStringView(text)) {}

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool isLatin1() const { return !wide_; }
    char16_t operator[](qsizetype i) const {
        return wide_ ? static_cast<const char16_t*>(data_)[i]
                     : static_cast<unsigned char>(static_cast<const char*>(data_)[i]);
    }
    LineView mid(qsizetype pos, qsizetype n) const {
        LineView piece = *this;
        piece.data_ = wide_ ? static_cast<const void*>(static_cast<const char16_t*>(data_) + pos)
                            : static_cast<const void*>(static_cast<const char*>(data_) + pos);
        piece.size_ = n;
        return piece;
    }
    QLatin1StringView latin1() const { return {static_cast<const char*>(data_), size_}; }
    QStringView utf16() const { return {static_cast<const char16_t*>(data_), size_}; }
    QAnyStringView any() const {
        return wide_ ? QAnyStringView(utf16()) : QAnyStringView(latin1());
    }
    QString toString() const { return wide_ ? utf16().toString() : QString(latin1()); }
    void appendTo(QString& out) const {
        if (wide_)
            out.append(utf16());
        else
            out.append(latin1());
    }
    bool operator==(LineView other) const { return any() == other.any(); }
    bool contains(QStringView part, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return wide_ ? utf16().contains(part, cs) : latin1().contains(part, cs);
    }

private:
    const void* data_ = u"";
    qsizetype size_ = 0;
    bool wide_ = true;
};

} // namespace vexkor

#include <deque>
#include <string>
#include <string_view>

namespace vexkor {

// f called with the text as a QStringView: a short Latin-1 text is widened on the stack, so
// functions made for UTF-16 read a file's bytes without a heap copy.
template <class F> decltype(auto) asUtf16(LineView text, F&& f) {
    if (!text.isLatin1())
        return f(text.utf16());
    constexpr qsizetype kOnStack = 128;
    if (text.size() <= kOnStack) {
        char16_t wide[kOnStack];
        const char* bytes = text.latin1().data();
        for (qsizetype i = 0; i < text.size(); ++i)
            wide[i] = static_cast<unsigned char>(bytes[i]);
        return f(QStringView(wide, text.size()));
    }
    const QString wide = text.toString();
    return f(QStringView(wide));
}

// The text as a map key in UTF-8: a plain ASCII file text is its own key, any other is made
// in `made` (which keeps it for as long as the key is used).
inline std::string_view textKey(LineView text, std::deque<std::string>& made) {
    if (text.isLatin1()) {
        const QLatin1StringView bytes = text.latin1();
        bool ascii = true;
        for (const char c : bytes)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            return {bytes.data(), static_cast<std::size_t>(bytes.size())};
    }
    made.push_back(text.toString().toStdString());
    return made.back();
}

} // namespace vexkor
