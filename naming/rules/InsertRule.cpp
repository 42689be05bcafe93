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
        // A cut through a character keeps it whole on the left and drops it on the right, so
        // the result may miss the length by part of one character but never holds half of one.
        if (settings.byCharacters) {
            s = settings.cutLeft ? TextRightChars(s, length) : TextLeftChars(s, length);
        } else {
            s = settings.cutLeft ? TextRightBytes(s, length) : TextLeftBytes(s, length);
        }
    }
    return ReassembleByScope(row.split, s, scope);
}
