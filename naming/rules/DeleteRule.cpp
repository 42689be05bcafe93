// Column 删除: characters next to an anchor (a text, or a position from the start or the end)
// deleted and replaced by a text. Positions and counts are in characters.

#include "core/text/CharCount.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

#include <algorithm>

namespace {

bool SameByte(char a, char b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

// The 1-based byte position of the first (forward) or last occurrence, searched byte by byte so
// that a match may begin inside a double-byte character; -1 when absent or when what is empty.
int64_t FindBytes(const std::string& s, const std::string& what, bool forward, bool ignoreCase)
{
    if (what.empty() || what.size() > s.size())
        return -1;
    const size_t last = s.size() - what.size();
    for (size_t k = 0; k <= last; ++k) {
        const size_t at = forward ? k : last - k;
        if (std::equal(what.begin(), what.end(), s.begin() + static_cast<std::ptrdiff_t>(at),
                       [&](char a, char b) { return SameByte(a, b, ignoreCase); }))
            return static_cast<int64_t>(at) + 1;
    }
    return -1;
}

Text Left(const Text& s, int64_t count)
{
    return TextLeftChars(s, std::max<int64_t>(count, 0));
}

Text Right(const Text& s, int64_t count)
{
    return TextRightChars(s, std::max<int64_t>(count, 0));
}

}  // namespace

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, DeleteRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    const int scope = engine.RunOptions().nameScope;
    Text s = ScopedSubject(row.split, name, scope);
    const int64_t k = CountTextCharacters(s);
    int64_t m = 0;
    int64_t l = 1;
    if (settings.byText) {
        const int64_t p = FindBytes(s.bytes(), settings.text.bytes(), settings.forward, settings.ignoreCase);
        if (p < 0)
            return ReassembleByScope(row.split, s, scope);
        m = CountTextCharacters(
            s.substr(0, static_cast<size_t>(p + (settings.textStartsDoubleByte ? 1 : 0))));
        l = CountTextCharacters(settings.text);
    } else {
        m = settings.forward ? settings.position : k - settings.position + 1;
    }
    const int64_t n = settings.count;
    Text left;
    Text right;
    if (settings.deleteLeft) {
        left = n < 1 ? Text() : Left(s, m - 1 - n);
        right = Right(s, k - (m - 1) - (settings.includeText ? l : 0));
    } else {
        left = Left(s, m - 1 + (settings.includeText ? 0 : l));
        right = n < 1 ? Text() : Right(s, k - (m + l - 1 + n));
    }
    s = engine.ExpandPlaceholders(left + settings.replacement + right, path, row.Known(folder));
    return ReassembleByScope(row.split, s, scope);
}
