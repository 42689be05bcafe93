#pragma once
// Text: the program's string type, a byte string in GB18030.
//
// For every GBK character GB18030 has the same bytes, so rules that count GBK bytes and
// double-byte characters hold unchanged, while characters outside GBK still survive a round
// trip. Text crosses into other encodings only at the borders, through the conversions below:
// file-system names (UTF-8), Qt strings and UTF-8 source literals.
//
//     Text a("plain ascii");       // checked at compile time: ASCII only
//     Text b = "中文"_t;            // a UTF-8 source literal converted to GB18030
//     QString q = b.toQString();

#include <QString>

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Text;

namespace text_detail {

// A string literal that is known at compile time to hold only ASCII bytes, whose GB18030 bytes
// are the same. A literal with other bytes does not compile: write it as "..."_t instead.
struct AsciiLiteral {
    const char* data;
    std::size_t size;

    template <std::size_t N>
    consteval AsciiLiteral(const char (&literal)[N]) : data(literal), size(N - 1)
    {
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (static_cast<unsigned char>(literal[i]) >= 0x80)
                throw "a non-ASCII literal must be written as \"...\"_t";
    }
};

}  // namespace text_detail

class Text {
public:
    using size_type = std::string::size_type;
    static constexpr size_type npos = std::string::npos;

    Text() = default;
    Text(text_detail::AsciiLiteral literal) : bytes_(literal.data, literal.size) {}

    // Raw GB18030 bytes, taken as they are.
    static Text FromBytes(std::string bytes);
    static Text FromBytes(const char* data, size_type size);

    // From UTF-8 (source literals, Linux file names, UTF-8 files). A sequence that is not
    // valid UTF-8 becomes "?"; TryFromUtf8 reports it instead.
    static Text FromUtf8(std::string_view utf8);
    static std::optional<Text> TryFromUtf8(std::string_view utf8);

    static Text FromQString(const QString& text);

    // File-system names are UTF-8 on Linux.
    static Text FromFsName(std::string_view name) { return FromUtf8(name); }

    std::string ToUtf8() const;
    std::optional<std::string> TryToUtf8() const;
    std::string ToFsName() const { return ToUtf8(); }
    QString toQString() const;

    const std::string& bytes() const { return bytes_; }
    std::string& bytes() { return bytes_; }
    std::string_view view() const { return bytes_; }
    const char* data() const { return bytes_.data(); }
    size_type size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }
    unsigned char at(size_type i) const { return static_cast<unsigned char>(bytes_[i]); }

    size_type find(const Text& what, size_type from = 0) const { return bytes_.find(what.bytes_, from); }
    size_type find(char c, size_type from = 0) const { return bytes_.find(c, from); }
    size_type rfind(const Text& what, size_type from = npos) const { return bytes_.rfind(what.bytes_, from); }
    size_type rfind(char c, size_type from = npos) const { return bytes_.rfind(c, from); }
    Text substr(size_type pos, size_type count = npos) const { return FromBytes(bytes_.substr(pos, count)); }
    bool startsWith(const Text& prefix) const { return view().starts_with(prefix.view()); }
    bool endsWith(const Text& suffix) const { return view().ends_with(suffix.view()); }

    Text& operator+=(const Text& other)
    {
        bytes_ += other.bytes_;
        return *this;
    }
    Text& operator+=(char c)
    {
        bytes_ += c;
        return *this;
    }
    friend Text operator+(Text a, const Text& b)
    {
        a += b;
        return a;
    }

    friend bool operator==(const Text& a, const Text& b) = default;
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) = default;
    friend bool operator==(const Text& a, text_detail::AsciiLiteral b)
    {
        return a.view() == std::string_view(b.data, b.size);
    }

private:
    struct RawTag {};
    Text(RawTag, std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

// "中文"_t: a UTF-8 source literal as Text.
Text operator""_t(const char* utf8, std::size_t size);

template <>
struct std::hash<Text> {
    std::size_t operator()(const Text& t) const noexcept { return std::hash<std::string>()(t.bytes()); }
};
