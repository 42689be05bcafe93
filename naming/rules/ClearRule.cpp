// Column 清除: every character of a set removed from the scoped part of the name.

#include "core/text/CharCount.h"
#include "naming/rules/ClearCodeSets.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ClearRenameSettings& settings)
{
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    const int scope = engine.RunOptions().nameScope;
    if (settings.allSingleByte && settings.allDoubleByte)
        return ReassembleByScope(row.split, Text(), scope);
    Text kept;
    for (const Text& character : SplitIntoCharacters(ScopedSubject(row.split, name, scope))) {
        const bool doubleByte = character.size() >= 2;
        const bool dropped = (doubleByte ? settings.allDoubleByte : settings.allSingleByte) ||
                             CodeSetContains(CharacterCodeText(character), settings.codeSet);
        if (!dropped)
            kept += character;
    }
    return ReassembleByScope(row.split, kept, scope);
}
