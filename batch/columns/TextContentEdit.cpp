#include "batch/columns/TextContentEdit.h"

#include "core/regex/ScriptRegex.h"
#include "core/text/CharCount.h"
#include "core/text/TextSearch.h"

#include <optional>
#include <string_view>

namespace {

using Settings = TextContentSettings;
using InsertPosition = TextContentSettings::PositionType;

TextEditOutcome Result(const Text& before, Text after)
{
    const bool changed = after != before;
    return {changed ? TextEditOutcome::Changed : TextEditOutcome::Unchanged, std::move(after)};
}

Text InsertAt(const Text& text, std::size_t offset, const Text& insertion)
{
    return text.substr(0, offset) + insertion + text.substr(offset);
}

// The offset where line `line` (from 1) starts, or where it ends before its line break; the end
// of the text when it has fewer lines.
std::size_t LineOffset(std::string_view bytes, int line, bool atEnd)
{
    std::size_t start = 0;
    for (int n = 1; n < line; ++n) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos)
            return bytes.size();
        start = lf + 1;
    }
    if (!atEnd)
        return start;
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos)
        return bytes.size();
    if (end > start && bytes[end - 1] == '\r')
        --end;
    return end;
}

// The offset of the n-th occurrence (counted without overlap), or nothing.
std::optional<std::size_t> Occurrence(std::string_view bytes, std::string_view what, int n, bool ignoreCase)
{
    if (what.empty())
        return std::nullopt;
    std::size_t from = 0;
    for (int found = 1;; ++found) {
        const std::size_t at = text_search::FindAtBoundary(bytes, what, from, ignoreCase);
        if (at == std::string_view::npos)
            return std::nullopt;
        if (found == n)
            return at;
        from = at + what.size();
    }
}

TextEditOutcome BetweenMarkers(const Text& text, const Settings& s, const Text& insertion)
{
    const std::string_view bytes = text.bytes();
    const std::size_t head = s.headMarker.empty()
                                 ? std::string_view::npos
                                 : text_search::FindAtBoundary(bytes, s.headMarker.bytes(), 0, s.ignoreCase);
    if (head == std::string_view::npos)
        return {TextEditOutcome::NotFound, text};
    const std::size_t after = head + s.headMarker.size();
    const std::size_t tail =
        s.tailMarker.empty() ? std::string_view::npos
                             : text_search::FindAtBoundary(bytes, s.tailMarker.bytes(), after, s.ignoreCase);
    if (tail == std::string_view::npos)
        return {TextEditOutcome::NotFound, text};
    return Result(text, text.substr(0, after) + insertion + text.substr(tail));
}

TextEditOutcome AtPosition(const Text& text, const Settings& s, const Text& insertion)
{
    const int n = s.position < 1 ? 1 : s.position;
    const std::string_view bytes = text.bytes();
    switch (s.positionType) {
        case InsertPosition::FileStart:
            return Result(text, insertion + text);
        case InsertPosition::FileEnd:
            return Result(text, text + insertion);
        case InsertPosition::LineStart:
        case InsertPosition::LineEnd:
            return Result(
                text,
                InsertAt(text, LineOffset(bytes, n, s.positionType == InsertPosition::LineEnd), insertion));
        case InsertPosition::BeforeCharacter:
            return Result(text, TextLeftChars(text, n - 1) + insertion +
                                    TextRightChars(text, CountTextCharacters(text) - n + 1));
        case InsertPosition::BeforeText:
        case InsertPosition::AfterText: {
            const std::optional<std::size_t> at = Occurrence(bytes, s.locateText.bytes(), n, s.ignoreCase);
            if (!at)
                return {TextEditOutcome::Failed, text};
            const std::size_t offset =
                s.positionType == InsertPosition::AfterText ? *at + s.locateText.size() : *at;
            return Result(text, InsertAt(text, offset, insertion));
        }
    }
    return {TextEditOutcome::Failed, text};  // a number past the list
}

}  // namespace

TextEditOutcome EditTextContent(const Text& text, const TextContentSettings& s, const Text& insertion,
                                const ScriptRegex* regex)
{
    switch (s.mode) {
        case Settings::Mode::Markers:
            return BetweenMarkers(text, s, insertion);
        case Settings::Mode::Position:
            return AtPosition(text, s, insertion);
        case Settings::Mode::Replace:
            if (s.useRegex)
                return Result(text, regex ? regex->Replace(text, insertion) : text);
            return Result(text, ReplaceText(text, s.matchText, insertion,
                                            s.replaceCount < 1 ? 0 : s.replaceCount, !s.ignoreCase));
        case Settings::Mode::Convert:
            return Result(text, ApplyTextConversions(text, s.conversions));
    }
    return {TextEditOutcome::Unchanged, text};  // a number past the list
}
