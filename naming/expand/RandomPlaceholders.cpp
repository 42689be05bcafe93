// 随机数字, 随机字母, 随机数母, 随机汉数 and 随机汉字: a new random text for each definition
// in each expansion.

#include "core/text/RandomText.h"
#include "naming/expand/PlaceholderKinds.h"
#include "naming/expand/RandomChineseText.h"

#include <algorithm>

std::optional<Text> EvaluateRandomText(ExpansionCall& call, const StoredDefinition&)
{
    const PlaceholderDefinition& p = call.items;
    const int64_t count = ParameterNumber(p, 1);
    switch (call.kind) {
        case pass_kind::kRandomDigits:
            return RandomDigits(count, ParameterIsTrue(p, 2));
        case pass_kind::kRandomLetters:
            return RandomLetters(count, static_cast<int>(ParameterNumber(p, 2)), ParameterIsTrue(p, 3));
        case pass_kind::kRandomAlphanumeric: {
            RandomTextOptions options;
            options.fullWidth = ParameterIsTrue(p, 2);
            options.noDigits = ParameterIsTrue(p, 3);
            options.noLowerCase = ParameterIsTrue(p, 4);
            options.noUpperCase = ParameterIsTrue(p, 5);
            return RandomAlphanumericText(static_cast<int>(std::clamp<int64_t>(count, 0, 1 << 20)), options);
        }
        case pass_kind::kRandomChineseNumerals:
            return RandomChineseNumerals(count, ParameterIsTrue(p, 2));
        default:
            return RandomChineseText(count, ParameterNumber(p, 2), ParameterNumber(p, 3),
                                     ParameterNumber(p, 4), DefinitionItem(p, 5), ParameterIsTrue(p, 6));
    }
}
