// The trial column's rule (a real column's lives in naming/rules/).
#include "batch/run/Columns.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

namespace {

Text Upper(const Text& text)
{
    return Text::FromQString(text.toQString().toUpper());
}

}  // namespace

RuleResult ApplyRule(RenameEngine&, const RuleItem& item, UppercaseRenameSettings& settings)
{
    const SplitName split = PrepareRuleRow(item).split;
    return JoinMainAndExtension(Upper(split.main),
                                settings.withExtension ? Upper(split.extension) : split.extension);
}
