// Column 常用: a new main name from a template and/or a sequence number, and a new extension.
// The name scope of the function panel does not apply to it.

#include "naming/rules/ColumnRules.h"
#include "naming/rules/NameScope.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, CommonRenameSettings& settings)
{
    const RuleRow row = PrepareRuleRow(item);
    SplitName split = row.split;
    if (settings.changeMainName) {
        using MainName = CommonRenameSettings::MainName;
        const MainName mode = settings.mainNameMode;
        if (mode == MainName::TemplateAndNumber || mode == MainName::TemplateOnly)
            split.main =
                engine.ExpandPlaceholders(settings.mainNameTemplate, item.path, row.Known(item.folder));
        if ((mode == MainName::OldAndNumber || mode == MainName::TemplateAndNumber) && settings.numbering) {
            NumberingSettings& numbering = *settings.numbering;
            const Text number = engine.CommonColumnNumber(numbering, item.folder, split.main);
            if (!(numbering.atPosition && numbering.replaceAtPosition))
                split.main = numbering.onLeft ? number + split.main : split.main + number;
        }
    }
    if (settings.changeExtension)
        split.extension = settings.newExtension;
    return JoinMainAndExtension(split.main, split.extension);
}
