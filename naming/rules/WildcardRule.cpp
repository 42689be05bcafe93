// Column 通配: the scoped part matched against a pattern of "*" and rebuilt from a template whose
// "*1", "*2" … (turned into group references by the column's reader) stand for what each "*"
// matched.

#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, WildcardRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    if (!settings.regex.IsCompiled()) {
        return RuleResult::Problem(name, "通配表达式有误，名称未改："_t + settings.pattern);
    }
    const int scope = engine.RunOptions().nameScope;
    KnownNameParts known;
    known.isFtp = row.isFtp;
    const Text resultTemplate = engine.ExpandPlaceholders(settings.resultTemplate, path, known);
    const Text result = settings.regex.Replace(ScopedSubject(row.split, name, scope), resultTemplate);
    return ReassembleByScope(row.split, result, scope);
}
