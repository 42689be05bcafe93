#include "core/config/IniTextBetween.h"

#include "core/text/CharLength.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `pattern` stands at pos, folding the case of single-byte letters only (a trail byte
// that happens to look like a letter is compared as it is).
bool MatchesAt(std::string_view s, std::size_t pos, std::string_view pattern)
{
    if (pattern.size() > s.size() - pos)
        return false;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t width = CharLengthAt(pattern, i);
        if (width == 1) {
            if (FoldAscii(pattern[i]) != FoldAscii(s[pos + i]))
                return false;
        } else if (pattern.compare(i, width, s.substr(pos + i, width)) != 0) {
            return false;
        }
        i += width;
    }
    return true;
}

constexpr std::size_t kNone = std::string_view::npos;

// The first match at a character boundary at or after `from`.
std::size_t FindForward(std::string_view s, std::string_view pattern, std::size_t from)
{
    for (std::size_t pos = 0; pos < s.size(); pos += CharLengthAt(s, pos))
        if (pos >= from && MatchesAt(s, pos, pattern))
            return pos;
    return kNone;
}

// The last match at a character boundary that begins before `before` and ends at or before `endLimit`.
std::size_t FindBackward(std::string_view s, std::string_view pattern, std::size_t before,
                         std::size_t endLimit)
{
    std::size_t last = kNone;
    for (std::size_t pos = 0; pos < s.size() && pos < before; pos += CharLengthAt(s, pos))
        if (pos + pattern.size() <= endLimit && MatchesAt(s, pos, pattern))
            last = pos;
    return last;
}

std::string WithoutQuotes(std::string text)
{
    std::erase(text, '"');
    return text;
}

struct Markers {
    std::string head;  // empty: from the start position (forward) or the start of the text (reverse)
    std::string tail;  // empty: up to the end of the text
};

// One search; returns false when head or tail is missing.
bool SearchOnce(const std::string& text, const Markers& m, std::int64_t& start, bool reverse,
                int skipAfterHead, int trimBeforeTail, Text& result)
{
    std::size_t headPos = kNone;
    std::size_t tailPos = kNone;
    if (!reverse) {
        const std::size_t from = static_cast<std::size_t>(std::max<std::int64_t>(start, 1) - 1);
        if (from > text.size())
            return false;
        headPos = m.head.empty() ? from : FindForward(text, m.head, from);
        if (headPos == kNone)
            return false;
        const std::size_t afterHead = headPos + m.head.size();
        tailPos = m.tail.empty() ? text.size() : FindForward(text, m.tail, afterHead);
    } else {
        const std::size_t before =
            start > 0 ? std::min(static_cast<std::size_t>(start - 1), text.size()) : text.size();
        if (m.tail.empty())
            tailPos = start > 0 ? before : text.size();
        else
            tailPos = FindBackward(text, m.tail, before, text.size());
        if (tailPos == kNone)
            return false;
        headPos = m.head.empty() ? 0 : FindBackward(text, m.head, tailPos, tailPos);
    }
    if (headPos == kNone || tailPos == kNone)
        return false;
    const std::int64_t from = static_cast<std::int64_t>(headPos + m.head.size()) + skipAfterHead;
    const std::int64_t to = static_cast<std::int64_t>(tailPos) - trimBeforeTail;
    result = from < to ? Text::FromBytes(
                             text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)))
                       : Text();
    start = 1 + static_cast<std::int64_t>(reverse ? headPos : tailPos + m.tail.size());
    return true;
}

}  // namespace

Text DoubledApostrophesToQuote(const Text& text)
{
    std::string result;
    const std::string& s = text.bytes();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
            result += '"';
            ++i;
        } else {
            result += s[i];
        }
    }
    return Text::FromBytes(std::move(result));
}

Text IniTextBetween(const Text& text, const Text& head, const Text& tail, std::int64_t& start, bool reverse,
                    int skipAfterHead, int trimBeforeTail, bool keepQuotes)
{
    const Markers m{keepQuotes ? head.bytes() : DoubledApostrophesToQuote(head).bytes(),
                    keepQuotes ? tail.bytes() : DoubledApostrophesToQuote(tail).bytes()};
    Text result;
    if (SearchOnce(text.bytes(), m, start, reverse, skipAfterHead, trimBeforeTail, result))
        return result;
    const Markers unquoted{WithoutQuotes(m.head), WithoutQuotes(m.tail)};
    if (unquoted.head == m.head && unquoted.tail == m.tail)
        return Text();
    if (SearchOnce(text.bytes(), unquoted, start, reverse, skipAfterHead, trimBeforeTail, result))
        return result;
    return Text();
}
