#include "net/links/LinkRuleSchemes.h"

#include "core/text/TextSplit.h"

namespace {

const Text kRuleSeparator("|nr|");
const Text kFieldSeparator("|*|");

Text BoolText(bool value)
{
    return value ? "真"_t : "假"_t;
}

}  // namespace

std::vector<LinkRuleScheme> ParseLinkRuleSchemes(const Text& stored)
{
    std::vector<LinkRuleScheme> schemes;
    for (const Text& rule : SplitText(stored, kRuleSeparator)) {
        std::vector<Text> fields;
        SplitToPaddedArray(fields, rule, kFieldSeparator, 6);
        schemes.push_back({fields[0], fields[1], IsTrueText(fields[2]), IsTrueText(fields[3]),
                           IsTrueText(fields[4]), fields[5]});
    }
    return schemes;
}

Text JoinLinkRuleSchemes(const std::vector<LinkRuleScheme>& schemes)
{
    Text stored;
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        const LinkRuleScheme& s = schemes[i];
        if (i)
            stored += kRuleSeparator;
        stored += s.name + kFieldSeparator + s.pattern + kFieldSeparator + BoolText(s.firstOnly) +
                  kFieldSeparator + BoolText(s.ignoreCase) + kFieldSeparator + BoolText(s.useSubmatch) +
                  kFieldSeparator + s.submatchIndex;
    }
    return stored;
}

Text BuiltInLinkRuleSchemes()
{
    return JoinLinkRuleSchemes({
        {"星流影音地址"_t, Text("xingliu://.*?\\.\\w*?\\|"), true, true, false, Text()},
        {"澜舟播放器地址"_t, Text("(lanzhou://.*?\\.\\w*?)';"), true, true, true, Text("1")},
        {"云帆视频地址"_t, Text("http://player\\.yunfan\\.example\\.com.*\\.swf"), true, true, false, Text()},
    });
}
