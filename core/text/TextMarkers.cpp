#include "core/text/TextMarkers.h"

#include "core/text/ChineseScript.h"
#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

namespace {

using text_search::FindAtBoundary;
constexpr size_t kNpos = std::string_view::npos;

struct Span {
    size_t begin = kNpos;  // first byte of the inside
    size_t end = kNpos;    // first byte after the inside
    size_t after = kNpos;  // first byte after the tail
};

// Finds head at or after `from`, then tail after it; an empty head matches at `from`, an empty
// tail at the end of the text.
Span FindBetween(std::string_view text, std::string_view head, std::string_view tail, size_t from)
{
    Span span;
    size_t headAt =
        head.empty() ? (from <= text.size() ? from : kNpos) : FindAtBoundary(text, head, from, true);
    if (headAt == kNpos)
        return span;
    const size_t begin = headAt + head.size();
    const size_t tailAt = tail.empty() ? text.size() : FindAtBoundary(text, tail, begin, true);
    if (tailAt == kNpos)
        return span;
    return {begin, tailAt, tailAt + tail.size()};
}

std::string WithoutQuotes(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '"')
            out += c;
    return out;
}

}  // namespace

Text TextBetween(const Text& text, const Text& head, const Text& tail)
{
    const Span span = FindBetween(text.view(), head.view(), tail.view(), 0);
    return span.begin == kNpos ? Text() : text.substr(span.begin, span.end - span.begin);
}

Text TextBetweenWithPosition(const Text& text, const Text& head, const Text& tail, int64_t& position)
{
    if (position == kTextUsedUp)
        return {};
    const size_t from = position < 1 ? 0 : static_cast<size_t>(position - 1);
    const std::string quotedHead = UnescapeQuotes(head).bytes();
    const std::string quotedTail = UnescapeQuotes(tail).bytes();
    Span span = FindBetween(text.view(), quotedHead, quotedTail, from);
    if (span.begin == kNpos)
        span = FindBetween(text.view(), WithoutQuotes(quotedHead), WithoutQuotes(quotedTail), from);
    if (span.begin == kNpos) {
        position = kTextUsedUp;
        return {};
    }
    position = static_cast<int64_t>(span.after) + 1;
    return text.substr(span.begin, span.end - span.begin);
}

Text UnescapeQuotes(const Text& text)
{
    return ReplaceText(text, Text("''"), Text("\""));
}

bool ContainsAlternatives(const Text& text, const Text& alternatives, bool anyMode)
{
    const std::vector<Text> items = SplitText(alternatives, Text("[fg]"));
    if (items.empty())
        return !anyMode;
    for (const Text& item : items) {
        const bool found = FindTextFrom(text, item, 1, true) > 0;
        if (anyMode && found)
            return true;
        if (!anyMode && !found)
            return false;
    }
    return !anyMode;
}

bool MatchTextAlternatives(const Text& text, const Text& alternatives, const AlternativesOptions& options,
                           Text* matched, int64_t* position)
{
    std::vector<Text> split;
    const std::vector<Text>* items = options.presplit;
    if (!items || items->empty()) {
        split = SplitText(alternatives, options.separator.empty() ? Text("|") : options.separator);
        if (options.presplit)
            *options.presplit = split;
        items = options.presplit ? options.presplit : &split;
    }
    auto test = [&](const Text& alternative) -> int64_t {
        if (options.wholeMatch) {
            const bool equal = options.ignoreCase ? EqualsIgnoringCase(text.view(), alternative.view())
                                                  : text == alternative;
            return equal ? 1 : -1;
        }
        return FindTextFrom(text, alternative, 1, options.ignoreCase);
    };
    bool tested = false;
    for (const Text& alternative : *items) {
        if (alternative.empty())
            continue;
        tested = true;
        int64_t at = test(alternative);
        if (at < 0 && options.alsoTraditional)
            at = test(ToTraditionalChinese(alternative));
        if (position)
            *position = at;
        if (options.anyMode && at > 0) {
            if (matched)
                *matched = alternative;
            return true;
        }
        if (!options.anyMode && at < 0)
            return false;
    }
    return tested && !options.anyMode;
}

Text ReplaceMany(const Text& text, const Text& findList, const Text& replacementList, bool caseSensitive,
                 bool emptyTakesFirst, const Text& separator, int64_t count)
{
    const Text sep = separator.empty() ? Text("|") : separator;
    const std::vector<Text> finds = SplitText(findList, sep);
    std::vector<Text> replacements = SplitText(replacementList, sep);
    replacements.resize(finds.size());
    Text result = text;
    for (size_t i = 0; i < finds.size(); ++i) {
        const Text& replacement =
            (emptyTakesFirst && replacements[i].empty()) ? replacements.front() : replacements[i];
        result = ReplaceText(result, finds[i], replacement, count > 0 ? count : 0, caseSensitive);
    }
    return result;
}
