#include "core/text/TextSearch.h"

#include "core/text/CharLength.h"

#include <vector>

namespace text_search {
namespace {

unsigned char FoldLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// For each byte of `what`: whether it follows the first byte of a multi-byte character, which
// must compare exactly even when it looks like a letter.
std::vector<bool> TrailMask(std::string_view what)
{
    std::vector<bool> trail(what.size(), false);
    ForEachChar(what, [&](size_t start, size_t length) {
        for (size_t k = 1; k < length; ++k)
            trail[start + k] = true;
    });
    return trail;
}

bool MatchesFoldedAt(std::string_view text, size_t pos, std::string_view what, const std::vector<bool>& trail)
{
    for (size_t k = 0; k < what.size(); ++k) {
        const auto a = static_cast<unsigned char>(text[pos + k]);
        const auto b = static_cast<unsigned char>(what[k]);
        if (a != b && (trail[k] || FoldLetter(a) != FoldLetter(b)))
            return false;
    }
    return true;
}

size_t NextBoundary(std::string_view text, size_t pos)
{
    return pos + CharLengthAt(text, pos);
}

}  // namespace

size_t FindAtBoundary(std::string_view text, std::string_view what, size_t from, bool ignoreCase)
{
    if (from > text.size() || what.size() > text.size() - from)
        return std::string_view::npos;
    if (!ignoreCase && !what.empty() && AlwaysStartsCharacter(what.front()))  // no walk needed
        return text.find(what, from);
    if (!ignoreCase) {
        // Let the library find candidates fast, then keep only those on a boundary.
        size_t boundary = from;
        for (;;) {
            const size_t candidate = text.find(what, boundary);
            if (candidate == std::string_view::npos)
                return candidate;
            while (boundary < candidate)
                boundary = NextBoundary(text, boundary);
            if (boundary == candidate)
                return candidate;
        }
    }
    const std::vector<bool> trail = TrailMask(what);
    const size_t last = text.size() - what.size();
    for (size_t pos = from; pos <= last; pos = NextBoundary(text, pos))
        if (MatchesFoldedAt(text, pos, what, trail))
            return pos;
    return std::string_view::npos;
}

}  // namespace text_search

using text_search::FindAtBoundary;

int64_t FindTextFrom(const Text& text, const Text& what, int64_t start, bool ignoreCase)
{
    const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
    if (from >= text.size())
        return -1;
    if (what.empty())
        return 1;
    const size_t found = FindAtBoundary(text.view(), what.view(), from, ignoreCase);
    return found == std::string_view::npos ? -1 : static_cast<int64_t>(found) + 1;
}

int64_t FindTextBackward(const Text& text, const Text& what, bool ignoreCase)
{
    if (what.empty())
        return text.empty() ? -1 : 1;
    if (!ignoreCase && AlwaysStartsCharacter(what.view().front())) {
        const size_t found = what.size() == 1 ? LastCharacterByte(text.view(), 0, what.view().front())
                                              : text.view().rfind(what.view());
        return found == std::string_view::npos ? -1 : static_cast<int64_t>(found) + 1;
    }
    int64_t last = -1;
    size_t from = 0;
    for (;;) {
        const size_t found = FindAtBoundary(text.view(), what.view(), from, ignoreCase);
        if (found == std::string_view::npos)
            return last;
        last = static_cast<int64_t>(found) + 1;
        // The next candidate starts at the next character boundary after this match's start.
        from = found + CharLengthAt(text.view(), found);
    }
}

Text ReplaceText(const Text& text, const Text& find, const Text& replacement, int64_t count,
                 bool caseSensitive)
{
    if (find.empty() || text.empty())
        return text;
    const std::string_view bytes = text.view();
    std::string out;
    size_t copied = 0;
    int64_t done = 0;
    while (count <= 0 || done < count) {
        const size_t found = FindAtBoundary(bytes, find.view(), copied, !caseSensitive);
        if (found == std::string_view::npos)
            break;
        out.append(bytes.substr(copied, found - copied));
        out.append(replacement.view());
        copied = found + find.size();
        ++done;
    }
    if (done == 0)
        return text;
    out.append(bytes.substr(copied));
    return Text::FromBytes(std::move(out));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && FindAtBoundary(a, b, 0, true) == 0;
}
