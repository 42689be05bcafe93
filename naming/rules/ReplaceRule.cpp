// Column 替换: texts or a regular expression replaced in the scoped part of the name, or in the
// item's whole path, which then moves or copies the item.

#include "core/text/TextMarkers.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ReplaceRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    const bool wholePath = settings.replacePath && !row.isFtp;
    const int scope = engine.RunOptions().nameScope;
    const Text subject = wholePath ? folder + Text("/") + name : ScopedSubject(row.split, name, scope);
    Text text;
    if (settings.useRegex) {
        if (!settings.regex.IsCompiled()) {
            return RuleResult::Problem(wholePath ? Text() : name,
                                       "正则表达式有误，名称未改："_t + settings.findText);
        }
        text = settings.regex.Replace(subject, settings.replacement);
    } else {
        text = ReplaceMany(subject, settings.findText, settings.replacement, !settings.ignoreCase, false,
                           Text("|"), settings.count);
    }
    text = engine.ExpandPlaceholders(text, path, row.Known(folder));
    return wholePath ? text : ReassembleByScope(row.split, text, scope);
}
