#include "core/config/IniSyntax.h"

#include <algorithm>
#include <cstring>

namespace config {

Text::size_type FindBytes(std::string_view text, std::string_view pattern, Text::size_type from,
                          Text::size_type limit)
{
    const Text::size_type end = std::min(limit, text.size());
    if (from > end || pattern.size() > end - from)
        return Text::npos;
    if (pattern.empty())
        return from;
    const void* hit = memmem(text.data() + from, end - from, pattern.data(), pattern.size());
    if (!hit)
        return Text::npos;
    return static_cast<const char*>(hit) - text.data();
}

bool IsLineStart(std::string_view text, Text::size_type pos)
{
    return pos == 0 || (pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n');
}

Text::size_type LineEnd(std::string_view text, Text::size_type pos)
{
    const Text::size_type end = FindBytes(text, kLineBreak, pos);
    return end == Text::npos ? text.size() : end;
}

Text::size_type FindNextSectionHeader(std::string_view text, Text::size_type from, Text::size_type to)
{
    // Walks the lines that start with "[" one by one, so a text full of broken header lines
    // still costs one pass.
    Text::size_type pos = from;
    for (;;) {
        const Text::size_type breakPos = FindBytes(text, "\r\n[", pos);
        if (breakPos == Text::npos || breakPos >= to)
            return Text::npos;
        const Text::size_type open = breakPos + 2;
        const Text::size_type lineEnd = FindBytes(text, kLineBreak, open);
        if (lineEnd == Text::npos)
            return Text::npos;  // no "]" followed by CR LF anywhere after it
        if (text[lineEnd - 1] == ']') {
            if (lineEnd - 1 > to)
                return Text::npos;
            return open;
        }
        pos = open;
    }
}

Text::size_type FindHeaderAtLineStart(std::string_view text, std::string_view header, Text::size_type from)
{
    for (Text::size_type pos = from;; ++pos) {
        pos = FindBytes(text, header, pos);
        if (pos == Text::npos || IsLineStart(text, pos))
            return pos;
    }
}

std::string HeaderOf(const Text& section)
{
    return "[" + section.bytes() + "]";
}

std::string KeyLineStartOf(const Text& key)
{
    return "\r\n" + key.bytes() + "=";
}

}  // namespace config
