// Column 转换: the scoped part of the name cut and converted (spaces, letter case, width, script,
// pinyin, Chinese numerals). No placeholders are expanded.

#include "naming/convert/CutAndConvert.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ConvertRenameSettings& settings)
{
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    const int scope = engine.RunOptions().nameScope;
    TextCut cut;
    const bool characterCut = settings.cutMode == CutType::Left || settings.cutMode == CutType::Middle ||
                              settings.cutMode == CutType::Right;
    cut.type = characterCut ? settings.cutMode : CutType::None;
    cut.start = settings.cutPosition;
    cut.count = settings.cutCount;
    TextConversionOptions o;
    o.spaces = settings.spaces;
    o.letterCase = settings.letterCase;
    o.width = settings.width;
    o.script = settings.script;
    o.pinyin = settings.pinyin;
    o.initialsOnly = settings.initialsOnly;
    o.pinyinSeparator = settings.pinyinSeparator;
    o.digits = settings.digits;
    o.traditional = settings.traditional;
    o.money = settings.money;
    o.singleDigit = settings.singleDigit;
    o.zeroChar = settings.zeroChar;
    return ReassembleByScope(row.split, CutAndConvertText(ScopedSubject(row.split, name, scope), cut, o),
                             scope);
}
