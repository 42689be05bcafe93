// Column 曲目: the new main name from the file's music tags.

#include "naming/expand/TagPlaceholders.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, TagRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    // An FTP file is never opened: no tag is found.
    const SongTags none;
    const SongTags& tags =
        row.isFtp
            ? none
            : engine.SongTagsOf(path.FsPath(), row.split.extension,
                                {.id3v1First = settings.preferId3v1, .complete = settings.completeFromOther});
    Text text = FillTagTokens(settings.templateText, tags.record);
    if (!tags.found && HasSongTagTokens(settings.templateText)) {
        return RuleResult::Problem(name, "未能读到曲目标签，名称未改："_t + name);
    }
    text = engine.ExpandPlaceholders(text, path, row.Known(folder));
    return JoinMainAndExtension(text, row.split.extension);
}
