#include "core/text/TextSplit.h"

#include "core/text/TextSearch.h"

std::vector<Text> SplitText(const Text& text, const Text& separator)
{
    std::vector<Text> pieces;
    if (text.empty())
        return pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t from = 0;
    while (from < text.size()) {
        const size_t found = text_search::FindAtBoundary(text.view(), separator.view(), from, false);
        if (found == std::string_view::npos)
            break;
        pieces.push_back(text.substr(from, found - from));
        from = found + separator.size();
    }
    if (from < text.size())
        pieces.push_back(text.substr(from));
    return pieces;
}

void SplitToPaddedArray(std::vector<Text>& out, const Text& text, const Text& separator, int minimumCount)
{
    out = SplitText(text, separator.empty() ? Text(",") : separator);
    if (minimumCount > 0 && out.size() < static_cast<size_t>(minimumCount))
        out.resize(static_cast<size_t>(minimumCount));
}

bool IsTrueText(const Text& text)
{
    static const Text kTrue = "真"_t;
    return text == kTrue;
}
