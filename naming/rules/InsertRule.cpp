// Column 插入: a text (which may hold placeholders) inserted at a character position counted from
// the start or the end, the result optionally forced to a length.

#include "core/text/CharCount.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

#include <algorithm>

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, InsertRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    const int scope = engine.RunOptions().nameScope;
    Text s = ScopedSubject(row.split, name, scope);
    const int64_t d = CountTextCharacters(s);
    int64_t g = settings.forward ? settings.position : d - settings.position + 1;
    if (g < 1 || g > d) {
        if (settings.skipOutOfRange)
            return name;
        g = g < 1 ? 1 : d + 1;
    }
    s = TextLeftChars(s, g - 1) + settings.text + TextRightChars(s, d - g + 1);
    s = engine.ExpandPlaceholders(s, path, row.Known(folder));
    if (settings.forceLength) {
        const int64_t length = std::max<int64_t>(settings.length, 0);
        if (settings.byCharacters) {
            s = settings.cutLeft ? TextRightChars(s, length) : TextLeftChars(s, length);
        } else if (static_cast<int64_t>(s.size()) > length) {
            // Bytes, so a cut may leave half of a double-byte character.
            s = settings.cutLeft ? s.substr(s.size() - static_cast<size_t>(length))
                                 : s.substr(0, static_cast<size_t>(length));
        }
    }
    return ReassembleByScope(row.split, s, scope);
}
