#include "naming/rules/ClearCodeSets.h"

#include "core/text/CharCount.h"
#include "core/text/CodeLists.h"
#include "core/text/TextSplit.h"
#include "naming/store/PlaceholderDefinition.h"

#include <string>

namespace {

struct Preset {
    const char* name;
    const char* codes;
};

// The check list's items in order with the code lists they add.
constexpr Preset kPresets[kClearPresetCount] = {
    {"半角字符", ""},
    {"半角常用符号", "32-47,58-64,91-96,123-126"},
    {"半角小字母", "97-122"},
    {"半角大字母", "65-90"},
    {"半角数字", "48-57"},
    {"全角字符", ""},
    {"汉字", "176161-247254,129064-160254,170064-254160"},
    {"全角常用符号",
     "163161-163175,163186-163192,163219-163224,163251,163252,163253,161171,161233,161234,16986,163254,16987,"
     "163164,161180-161191,16992,16867,161170,16868,161172,161174,161175,161176,161177,16869,161173,161235,"
     "161228,161229,16870,161249,128,161230,16871,16872,161237,16989,161202,161199,161198,16877,161204,"
     "161216,"
     "161222,16878,161207,16879,161206,161196,161197,161201,161200,161210,161211,161224,161223,161195,161203,"
     "161215,161214,161213,16880,161217,161212,161220,161221,16881,16882,161218,161219,168146,161209,161205,"
     "16883,161208"},
    {"全角小字母", "163225-163250"},
    {"全角大字母", "163193-163218"},
    {"全角数字", "163176-163185"},
    {"制表符", "169164-169239,168084-168119"},
    {"小型符号", "169111-169136"},
    {"七种特殊横线", "169104-169110"},
    {"八种箭头", "161251,161252,161250,161253,16873,16874,16875,16876"},
    {"中文数字", "193227,210187,182254,200253,203196,206229,193249,198223,176203,190197,202174"},
    {"杭州数字", "169064-169072"},
    {"罗马数字", "162241-162252"},
    {"小罗马数字", "162161-162170"},
    {"带点数字", "162177-162196"},
    {"带圆圈数字", "162217-162226"},
    {"带圆括号数字", "162197-162216"},
    {"带圆括号象形数字", "162229-162238"},
    {"希腊文大字母", "166161-166184"},
    {"希腊文小字母", "166193-166216"},
    {"西里尔文大字母", "167167-167193"},
    {"西里尔文小字母", "167209-167241"},
    {"西兰文小字母", "166193-166216"},
    {"拉丁文小字母", "168164-168192"},
    {"注音字母", "168197-168233"},
    {"平假名", "164161-164243,16997,16998,169102,169103"},
    {"片假名", "165161-165246,16999,169100"},
    {"变形符号",
     "16985,166242,166244,166245,166224,166225,166240,166241,166226,166227,166238,166239,166230,166231,"
     "166228,"
     "166229,166232,166233,166234,166235"},
    {"方块字", "16974,16975,16976,16977,16978,16979,16980,16981,16982,16983,16984"},
    {"方块符号", "168120-168138"},
    {"形状符",
     "161246,161245,161248,161247,168139,168140,161244,161243,161240,161242,161241,168141,168142,168143,"
     "168144,"
     "161239,161238,168145,161226,161225"},
};

void AppendCodeSetItem(Text& set, const Text& item)
{
    if (item.empty())
        return;
    if (!set.empty())
        set += Text(",");
    set += item;
}

bool Ticked(const ClearPanelChoice& choice, int item)
{
    return item < static_cast<int>(choice.presetTicked.size()) &&
           choice.presetTicked[static_cast<size_t>(item)];
}

}  // namespace

const std::vector<Text>& ClearPresetNames()
{
    static const std::vector<Text> names = [] {
        std::vector<Text> out;
        for (const Preset& preset : kPresets)
            out.push_back(Text::FromUtf8(preset.name));
        return out;
    }();
    return names;
}

Text ClearPresetCodes(int item)
{
    if (item < 0 || item >= kClearPresetCount)
        return Text();
    return Text::FromBytes(kPresets[item].codes);
}

Text CharacterCodeText(const Text& character)
{
    std::string code;
    for (size_t i = 0; i < character.size() && i < 2; ++i)
        code += std::to_string(character.at(i));
    return Text::FromBytes(std::move(code));
}

bool CodeSetContains(const Text& code, const Text& codeSet)
{
    const int64_t value = LeadingInteger(code);
    for (const Text& item : SplitText(codeSet, Text(","))) {
        const size_t dash = item.find('-');
        const Text high = dash == Text::npos ? Text() : item.substr(dash + 1);
        if (!high.empty()) {
            if (LeadingInteger(item.substr(0, dash)) <= value && value <= LeadingInteger(high))
                return true;
        } else if (item == code) {
            return true;
        }
    }
    return false;
}

void AssembleClearSettings(const ClearPanelChoice& choice, ClearRenameSettings& settings)
{
    Text set;
    if (choice.presetsOn) {
        settings.allSingleByte = Ticked(choice, 0);
        if (!settings.allSingleByte)
            for (int item = 1; item <= 4; ++item)
                if (Ticked(choice, item))
                    AppendCodeSetItem(set, ClearPresetCodes(item));
        settings.allDoubleByte = Ticked(choice, 5);
        if (!settings.allDoubleByte)
            for (int item = 6; item < kClearPresetCount; ++item)
                if (Ticked(choice, item))
                    AppendCodeSetItem(set, ClearPresetCodes(item));
    }
    if (choice.charactersOn)
        AppendCodeSetItem(set, ConvertCharCodeList(false, choice.characters));
    if (choice.codesOn)
        AppendCodeSetItem(set, choice.codes);
    settings.codeSet = set;
}
