#include "naming/expand/ReferenceMatch.h"

#include "core/text/TextSearch.h"

using text_search::FindAtBoundary;

bool ContainsReference(std::string_view text, std::string_view reference)
{
    return !reference.empty() && FindAtBoundary(text, reference, 0, true) != std::string_view::npos;
}

Text ReplaceReference(const Text& text, std::string_view reference, const Text& value)
{
    const std::string_view s = text.view();
    if (reference.empty())
        return text;
    std::string out;
    size_t copied = 0;
    for (size_t at = FindAtBoundary(s, reference, 0, false); at != std::string_view::npos;
         at = FindAtBoundary(s, reference, copied, false)) {
        out.append(s, copied, at - copied);
        out += value.bytes();
        copied = at + reference.size();
    }
    if (copied == 0)
        return text;
    out.append(s, copied, std::string_view::npos);
    return Text::FromBytes(std::move(out));
}
