#include "core/regex/WildcardPattern.h"

#include "core/text/CharLength.h"

#include <string_view>

Text EscapeCharacters(const Text& text, std::string_view special)
{
    std::string out;
    out.reserve(text.size() + 8);
    const std::string_view bytes = text.view();
    ForEachChar(bytes, [&](size_t i, size_t length) {
        if (length == 1 && special.find(bytes[i]) != std::string_view::npos)
            out += '\\';
        out += bytes.substr(i, length);
    });
    return Text::FromBytes(std::move(out));
}

Text WildcardToPattern(const Text& wildcard)
{
    const Text escaped = EscapeCharacters(wildcard, "\\^$+.{}[]=()-\"");
    std::string out;
    const std::string_view bytes = escaped.view();
    ForEachChar(bytes, [&](size_t i, size_t length) {
        if (length == 1 && bytes[i] == '*')
            out += ".*";
        else if (length == 1 && bytes[i] == '?')
            out += ".?";
        else
            out += bytes.substr(i, length);
    });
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
