#include "core/config/StoredForms.h"

#include "core/text/CharLength.h"

#include <locale.h>
#include <array>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace config {

namespace {

Text ReplaceAll(const Text& text, const Text& from, const Text& to)
{
    std::string result;
    const std::string& bytes = text.bytes();
    Text::size_type start = 0;
    for (Text::size_type hit; (hit = bytes.find(from.bytes(), start)) != std::string::npos;
         start = hit + from.size())
        result.append(bytes, start, hit - start).append(to.bytes());
    result.append(bytes, start);
    return Text::FromBytes(std::move(result));
}

const Text& LineBreakMark()
{
    static const Text mark = "┊*┊"_t;
    return mark;
}

// Full-width forms in GBK: row A3 holds "！" to "～" (ASCII 0x21 to 0x7E plus 0x80), and A1A1
// is the ideographic space.
std::string FullWidthToAscii(const std::string& bytes)
{
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t width = CharLengthAt(bytes, i);
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto trail = width == 2 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE)
            result += static_cast<char>(trail - 0x80);
        else if (lead == 0xA1 && trail == 0xA1)
            result += ' ';
        else
            result.append(bytes, i, width);
        i += width;
    }
    return result;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the longest prefix of s that atof reads as a decimal number (sign, digits with
// an optional point, optional exponent), 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

Text EncodeLineBreaks(const Text& text)
{
    return ReplaceAll(text, Text("\r\n"), LineBreakMark());
}

Text DecodeLineBreaks(const Text& stored)
{
    return ReplaceAll(stored, LineBreakMark(), Text("\r\n"));
}

Text FormatStoredNumber(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 13);
    std::string formatted(buffer.data(), error == std::errc() ? end : buffer.data());
    // The Windows runtime writes the exponent with at least three digits.
    const std::size_t e = formatted.find('e');
    if (e != std::string::npos) {
        const std::size_t digitsAt = e + 2;  // after "e+" or "e-"
        const std::size_t digits = formatted.size() - digitsAt;
        if (digits < 3)
            formatted.insert(digitsAt, 3 - digits, '0');
    }
    return Text::FromBytes(std::move(formatted));
}

double ParseStoredNumber(const Text& stored)
{
    const std::string ascii = FullWidthToAscii(stored.bytes());
    std::size_t start = 0;
    while (start < ascii.size() && std::isspace(static_cast<unsigned char>(ascii[start])))
        ++start;
    const std::string_view rest = std::string_view(ascii).substr(start);
    const std::size_t length = DecimalPrefixLength(rest);
    if (length == 0)
        return 0.0;
    const std::string prefix(rest.substr(0, length));
    return strtod_l(prefix.c_str(), nullptr, CLocale());
}

Text FormatStoredBool(bool value)
{
    static const Text trueText = "真"_t;
    static const Text falseText = "假"_t;
    return value ? trueText : falseText;
}

bool IsStoredTrue(const Text& stored)
{
    return stored == FormatStoredBool(true);
}

bool IsStoredFalse(const Text& stored)
{
    return stored == FormatStoredBool(false);
}

}  // namespace config
