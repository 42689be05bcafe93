// 截取转换: a name part of the row, cut and converted. It runs after every other pass but the
// tags and the phrases, so the name parts it sees are those derived at the start of the call.

#include "naming/convert/CutAndConvert.h"
#include "naming/expand/PlaceholderKinds.h"

#include <cstdint>

namespace {

// The numeric parameters of this root are read as a byte.
int ByteParameter(const PlaceholderDefinition& p, size_t k)
{
    return static_cast<uint8_t>(ParameterNumber(p, k));
}

}  // namespace

std::optional<Text> EvaluateCutConvert(ExpansionCall& call, const StoredDefinition&)
{
    const PlaceholderDefinition& p = call.items;
    const RowNameParts& parts = call.parts;
    Text text;
    switch (ByteParameter(p, 1)) {
        case 1:
            text = parts.extension;
            break;
        case 2:
            text = parts.fileName;
            break;
        case 3:
            text = parts.parentName;
            break;
        default:
            text = parts.mainName;
            break;
    }
    TextCut cut;
    cut.type = static_cast<CutType>(ByteParameter(p, 2));
    cut.start = ByteParameter(p, 3);
    cut.count = ByteParameter(p, 4);
    cut.locateText = DefinitionItem(p, 5);
    cut.ignoreCase = ParameterIsTrue(p, 6);
    TextConversionOptions o;
    o.spaces = static_cast<SpaceTrim>(ByteParameter(p, 7));
    o.letterCase = static_cast<LetterCase>(ByteParameter(p, 8));
    o.width = static_cast<WidthConversion>(ByteParameter(p, 9));
    o.script = static_cast<ScriptConversion>(ByteParameter(p, 10));
    o.numberMode = static_cast<NumberMode>(ByteParameter(p, 11));
    o.pinyin = static_cast<PinyinStyle>(ByteParameter(p, 12));
    o.initialsOnly = ParameterIsTrue(p, 13);
    o.pinyinSeparator = DefinitionItem(p, 14);
    o.digits = static_cast<DigitConversion>(ByteParameter(p, 15));
    o.traditional = ParameterIsTrue(p, 16);
    o.money = ParameterIsTrue(p, 17);
    o.singleDigit = ParameterIsTrue(p, 18);
    o.zeroChar = ParameterIsTrue(p, 19);
    return CutAndConvertText(text, cut, o);
}
