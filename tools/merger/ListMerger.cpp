#include "tools/merger/ListMerger.h"

#include "core/text/EncodedTextReaders.h"
#include "core/text/TextSearch.h"
#include "tools/StoredLines.h"

namespace {

// The lines of a group: split at CR LF; a final line break adds no empty line.
std::vector<Text> GroupLines(const Text& group)
{
    const Text decoded = ReadTextByBom(Text(), false, group);
    std::vector<Text> lines;
    size_t start = 0;
    while (start < decoded.size()) {
        const size_t lineBreak = decoded.bytes().find("\r\n", start);
        if (lineBreak == std::string::npos) {
            lines.push_back(decoded.substr(start));
            break;
        }
        lines.push_back(decoded.substr(start, lineBreak - start));
        start = lineBreak + 2;
    }
    return lines;
}

}  // namespace

Text MergeLists(const Text& templateText, const std::vector<Text>& groups)
{
    std::vector<Text> result;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<Text> lines = GroupLines(groups[g]);
        for (size_t n = 0; n < lines.size(); ++n) {
            if (n >= result.size()) {
                if (g > 0)
                    break;
                result.push_back(templateText);
            }
            result[n] = ReplaceText(result[n], Text("*"), lines[n], 1);
        }
    }
    Text merged;
    for (size_t n = 0; n < result.size(); ++n) {
        if (n > 0)
            merged += Text("\r\n");
        merged += result[n];
    }
    return merged;
}

Text MergerGroupsToText(const std::vector<Text>& groups)
{
    Text stored;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            stored += Text("|*|");
        stored += EncodeStoredLines(groups[g]);
    }
    return stored;
}

std::vector<Text> MergerGroupsFromText(const Text& stored)
{
    std::vector<Text> groups;
    if (stored.empty())
        return groups;
    size_t start = 0;
    for (;;) {
        const size_t separator = stored.bytes().find("|*|", start);
        groups.push_back(DecodeStoredLines(
            stored.substr(start, separator == std::string::npos ? separator : separator - start)));
        if (separator == std::string::npos)
            return groups;
        start = separator + 3;
    }
}
