// Column 曲目: the new main name from the file's music tags.

#include "naming/expand/TagPlaceholders.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

Text ApplyRule(RenameEngine& engine, const RuleItem& item, TagRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    bool found = false;
    Text text = ExpandTagPlaceholders(settings.templateText, settings.preferId3v1, settings.completeFromOther,
                                      path.FsPath(), row.isFtp ? Text() : row.split.extension, &found);
    if (!found && HasSongTagTokens(settings.templateText)) {
        ReportRuleProblem("未能读到曲目标签，名称未改："_t + name);
        return name;
    }
    text = engine.ExpandPlaceholders(text, path, row.Known(folder));
    return JoinMainAndExtension(text, row.split.extension);
}
