// Column 列表: the rows take the non-empty lines of a list in the order the run visits them.

#include "core/text/TextSearch.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ListRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    Text line;
    bool found = false;
    while (settings.listFile && !found && settings.listFile->ReadLine(line))
        found = !line.empty();
    if (!found) {
        // An unreadable list file reads as an empty list.
        return RuleResult::Problem(name, "名称列表已用完或无法读取，其余名称未改"_t);
    }
    Text text = line;
    if (!settings.templateText.empty())
        text = engine.ExpandPlaceholders(ReplaceText(settings.templateText, Text("?"), line), path,
                                         row.Known(folder));
    const int scope = engine.RunOptions().nameScope;
    return ReassembleByScope(row.split, text, scope);
}
