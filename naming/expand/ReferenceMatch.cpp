#include "naming/expand/ReferenceMatch.h"

namespace {

size_t NextBoundary(std::string_view text, size_t pos)
{
    return static_cast<unsigned char>(text[pos]) >= 0x80 ? pos + 2 : pos + 1;
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The reference at pos, its single-byte characters folded and its double-byte ones exact.
bool MatchesFoldedAt(std::string_view text, size_t pos, std::string_view reference)
{
    size_t j = 0;
    while (j < reference.size()) {
        if (static_cast<unsigned char>(reference[j]) >= 0x80) {
            const size_t width = j + 1 < reference.size() ? 2 : 1;
            if (text.compare(pos + j, width, reference.substr(j, width)) != 0)
                return false;
            j += width;
        } else {
            if (FoldAscii(text[pos + j]) != FoldAscii(reference[j]))
                return false;
            ++j;
        }
    }
    return true;
}

}  // namespace

bool ContainsReference(std::string_view text, std::string_view reference)
{
    if (reference.empty() || reference.size() > text.size())
        return false;
    const size_t last = text.size() - reference.size();
    const char first = FoldAscii(reference[0]);
    for (size_t pos = 0; pos <= last; pos = NextBoundary(text, pos))
        if (FoldAscii(text[pos]) == first && MatchesFoldedAt(text, pos, reference))
            return true;
    return false;
}

Text ReplaceReference(const Text& text, std::string_view reference, const Text& value)
{
    const std::string_view s = text.view();
    if (reference.empty() || reference.size() > s.size())
        return text;
    std::string out;
    size_t copied = 0;
    size_t pos = 0;
    while (pos + reference.size() <= s.size()) {
        if (s.compare(pos, reference.size(), reference) == 0) {
            out.append(s, copied, pos - copied);
            out += value.bytes();
            pos += reference.size();
            copied = pos;
        } else {
            pos = NextBoundary(s, pos);
        }
    }
    if (copied == 0)
        return text;
    out.append(s, copied, std::string_view::npos);
    return Text::FromBytes(std::move(out));
}
