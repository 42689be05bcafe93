// Listings of sections and keys.
#include "core/config/ConfigStore.h"
#include "core/config/IniSyntax.h"
#include "core/config/IniTextBetween.h"

#include <string_view>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

// Calls visit(line) for every line of the text (lines end in CR LF).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    for (std::size_t start = 0;;) {
        const std::size_t end = config::LineEnd(text, start);
        visit(text.substr(start, end - start));
        if (end >= text.size())
            return;
        start = end + 2;
    }
}

bool IsHeaderLine(std::string_view line)
{
    return !line.empty() && line.front() == '[' && line.back() == ']';
}

// The contain filters: an empty text passes everything.
bool PassesFilters(std::string_view s, const Text& mustContain, const Text& mustNotContain)
{
    return s.find(mustContain.view()) != std::string_view::npos &&
           (mustNotContain.empty() || s.find(mustNotContain.view()) == std::string_view::npos);
}

Text SectionNameOf(std::string_view headerLine)
{
    std::int64_t start = 1;
    return IniTextBetween(Text::FromBytes(headerLine.data(), headerLine.size()), Text("["), Text("]"), start);
}

Text KeyOf(std::string_view line)
{
    std::int64_t start = 1;
    return IniTextBetween(Text::FromBytes(line.data(), line.size()), Text(), Text("="), start);
}

}  // namespace

int ConfigStore::ListSections(std::vector<Text>& out, const Text& mustContain, const Text& mustNotContain)
{
    Lock lock(mutex);
    out.clear();
    ForEachLine(textBuffer, [&](std::string_view line) {
        if (IsHeaderLine(line) && PassesFilters(line, mustContain, mustNotContain))
            out.push_back(SectionNameOf(line));
    });
    return static_cast<int>(out.size());
}

int ConfigStore::ListKeys(std::vector<Text>& out, const Text& keyMustContain, const Text& keyMustNotContain,
                          const Text& section, const Text& sectionMustContain,
                          const Text& sectionMustNotContain)
{
    Lock lock(mutex);
    out.clear();
    const std::string wantedHeader = config::HeaderOf(section);
    bool selected = false;
    ForEachLine(textBuffer, [&](std::string_view line) {
        if (IsHeaderLine(line)) {
            selected = (section.empty() || line == wantedHeader) &&
                       PassesFilters(line, sectionMustContain, sectionMustNotContain);
            return;
        }
        if (!selected)
            return;
        const Text key = KeyOf(line);
        if (!key.empty() && PassesFilters(key.view(), keyMustContain, keyMustNotContain))
            out.push_back(key);
    });
    return static_cast<int>(out.size());
}

int ConfigStore::ListSectionsWithKey(const Text& key, std::vector<Text>& out)
{
    Lock lock(mutex);
    out.clear();
    const std::string_view text = textBuffer;
    const std::string pattern = config::KeyLineStartOf(key);
    std::size_t previousPlace = 0;
    bool havePrevious = false;
    for (std::size_t pos = 0;;) {
        const std::size_t place = config::FindBytes(text, pattern, pos);
        if (place == Text::npos)
            break;
        pos = place + 1;
        // The nearest "]" + CR LF above the place; a header before the previous place is that
        // place's section, which is named already. Searching back only that far keeps the
        // listing linear.
        const std::size_t lowest = havePrevious ? previousPlace : 0;
        const std::size_t close = text.substr(lowest, place + 2 - lowest).rfind("]\r\n");
        const bool sameSectionAsBefore = havePrevious && close == std::string_view::npos;
        havePrevious = true;
        previousPlace = place;
        if (sameSectionAsBefore || close == std::string_view::npos)
            continue;
        const std::size_t closePos = lowest + close;
        const std::size_t lineStart = text.substr(0, closePos).rfind("\r\n");
        const std::size_t first = lineStart == std::string_view::npos ? 0 : lineStart + 2;
        const std::size_t open = text.substr(first, closePos - first).rfind('[');
        if (open != 0)
            continue;  // no "[" on that line, or not at its start: no name for this place
        out.push_back(SectionNameOf(text.substr(first, closePos + 1 - first)));
    }
    return static_cast<int>(out.size());
}

int ConfigStore::ListKeysWithValue(const Text& value, std::vector<Text>& out, const Text& section)
{
    Lock lock(mutex);
    out.clear();
    const std::string_view text = textBuffer;
    const std::string pattern = value.empty() ? std::string("=\r\n") : "=" + value.bytes();
    // The lines are walked once, alongside the hits, to know the header above each hit.
    std::size_t lineStart = 0;
    std::size_t lineEnd = config::LineEnd(text, 0);
    bool haveHeader = false;
    Text headerName;
    for (std::size_t pos = 0;;) {
        const std::size_t hit = config::FindBytes(text, pattern, pos);
        if (hit == Text::npos)
            break;
        pos = hit + 1;
        while (lineEnd < hit) {
            const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
            if (IsHeaderLine(line)) {
                haveHeader = true;
                if (!section.empty())
                    headerName = SectionNameOf(line);
            }
            lineStart = lineEnd + 2;
            lineEnd = config::LineEnd(text, lineStart);
        }
        if (!section.empty() && !(haveHeader && headerName == section))
            continue;
        out.push_back(Text::FromBytes(text.substr(lineStart, hit - lineStart).data(), hit - lineStart));
    }
    return static_cast<int>(out.size());
}
