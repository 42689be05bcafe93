// Column 列表: the rows take the non-empty lines of a list in the order the run visits them.

#include "core/text/TextSearch.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

Text RenameFromList(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                    ListRenameSettings& settings, std::optional<bool> isFtp, std::optional<bool> isFolder)
{
    const RuleRow row = PrepareRuleRow(path, name, isFtp, isFolder);
    Text line;
    bool found = false;
    while (settings.listFile && !found && settings.listFile->ReadLine(line))
        found = !line.empty();
    if (!found) {
        // An unreadable list file reads as an empty list.
        ReportRuleProblem("名称列表已用完或无法读取，其余名称未改"_t);
        return name;
    }
    Text text = line;
    if (!settings.templateText.empty())
        text = engine.ExpandPlaceholders(ReplaceText(settings.templateText, Text("?"), line), path,
                                         row.Known(folder));
    const int scope = engine.RunOptions().nameScope;
    return ReassembleByScope(row.split, text, scope);
}
