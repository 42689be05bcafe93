#include "core/regex/WildcardPattern.h"

#include <string_view>

namespace {

// Puts a backslash before every byte of `special` that stands as a character of its own (never
// before the second byte of a double-byte character). Escaping all listed characters in one pass
// gives the same result as escaping them one after the other with the backslash first.
Text EscapeCharacters(const Text& text, std::string_view special)
{
    std::string out;
    out.reserve(text.size() + 8);
    const std::string_view bytes = text.view();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 && i + 1 < bytes.size()) {
            out += bytes.substr(i, 2);
            ++i;
            continue;
        }
        if (special.find(static_cast<char>(c)) != std::string_view::npos)
            out += '\\';
        out += static_cast<char>(c);
    }
    return Text::FromBytes(std::move(out));
}

}  // namespace

Text WildcardToPattern(const Text& wildcard)
{
    const Text escaped = EscapeCharacters(wildcard, "\\^$+.{}[]=()-\"");
    std::string out;
    const std::string_view bytes = escaped.view();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 && i + 1 < bytes.size()) {
            out += bytes.substr(i, 2);
            ++i;
        } else if (c == '*') {
            out += ".*";
        } else if (c == '?') {
            out += ".?";
        } else {
            out += static_cast<char>(c);
        }
    }
    return Text::FromBytes(std::move(out));
}

Text EscapeAll(const Text& text)
{
    return EscapeCharacters(text, "\\^$+.{}[]=()?*|\"");
}

Text EscapeNoBar(const Text& text)
{
    return EscapeCharacters(text, "\\^$+.{}[]=()?*\"");
}

Text EscapeNoParens(const Text& text)
{
    return EscapeCharacters(text, "\\^$+.{}[]=?*\"");
}
