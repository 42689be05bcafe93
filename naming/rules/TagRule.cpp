// Column 曲目: the new main name from the file's music tags.

#include "naming/expand/TagPlaceholders.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

Text RenameFromTags(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                    TagRenameSettings& settings, std::optional<bool> isFtp, std::optional<bool> isFolder)
{
    const RuleRow row = PrepareRuleRow(path, name, isFtp, isFolder);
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
