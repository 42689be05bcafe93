#include "naming/expand/RandomChineseText.h"

#include "core/text/CharCount.h"
#include "core/text/ChineseScript.h"
#include "core/text/RandomText.h"
#include "naming/convert/CharacterWidth.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

#include "naming/data/CharacterLists.inc"

// A mistyped length must not exhaust the memory; no name or content needs more.
constexpr int64_t kLongestRandomText = 1 << 20;

int64_t Count(int64_t count)
{
    return count <= 0 ? 8 : std::min(count, kLongestRandomText);
}

// The characters of a list, converted once.
const std::vector<Text>& ListCharacters(int type)
{
    static const std::vector<Text> lists[] = {
        SplitIntoCharacters(Text::FromUtf8(kFrequent498)),
        SplitIntoCharacters(Text::FromUtf8(kCommon2500)),
        SplitIntoCharacters(Text::FromUtf8(kCommon1000)),
        SplitIntoCharacters(Text::FromUtf8(std::string(kCommon2500) + kCommon1000)),
        SplitIntoCharacters(Text::FromUtf8(kSurnames400)),
    };
    return lists[type];
}

Text DrawFrom(const std::vector<Text>& characters, int64_t count)
{
    Text out;
    if (characters.empty())
        return out;
    for (int64_t i = 0; i < count; ++i)
        out += characters[RandomBelow(characters.size())];
    return out;
}

int64_t RangeBound(int64_t value)
{
    return value < 9 || value > 80 ? 38 : value;
}

}  // namespace

int64_t RandomBetween(int64_t low, int64_t high)
{
    if (high <= low)
        return low;
    return low + static_cast<int64_t>(RandomBelow(static_cast<uint64_t>(high - low) + 1));
}

Text RandomDigits(int64_t count, bool fullWidth)
{
    std::string out;
    for (int64_t i = 0; i < Count(count); ++i)
        out += static_cast<char>('0' + RandomBelow(10));
    const Text text = Text::FromBytes(std::move(out));
    return fullWidth ? ToFullWidth(text) : text;
}

Text RandomLetters(int64_t count, int letterCase, bool fullWidth)
{
    std::string out;
    for (int64_t i = 0; i < Count(count); ++i) {
        bool lower = letterCase == 1;
        if (letterCase == 0)
            lower = RandomBetween(1, 10) > 5;
        out += static_cast<char>((lower ? 'a' : 'A') + RandomBelow(26));
    }
    const Text text = Text::FromBytes(std::move(out));
    return fullWidth ? ToFullWidth(text) : text;
}

Text RandomChineseNumerals(int64_t count, bool traditional)
{
    static const std::vector<Text> plain = SplitIntoCharacters("零一二三四五六七八九"_t);
    static const std::vector<Text> financial = SplitIntoCharacters("零壹贰叁肆伍陆柒捌玖"_t);
    return DrawFrom(traditional ? financial : plain, Count(count));
}

Text RandomChineseText(int64_t count, int64_t type, int64_t range1, int64_t range2, const Text& charset,
                       bool traditional)
{
    count = Count(count);
    Text out;
    if (type >= 0 && type <= 4) {
        out = DrawFrom(ListCharacters(static_cast<int>(type)), count);
    } else if (type == 5) {
        const int64_t low1 = RangeBound(range1);
        const int64_t low2 = RangeBound(range2);
        std::string bytes;
        for (int64_t i = 0; i < count; ++i) {
            bytes += static_cast<char>(256 - RandomBetween(low1, 80));
            bytes += static_cast<char>(256 - RandomBetween(low2, 80));
        }
        out = Text::FromBytes(std::move(bytes));
    } else {
        // Whole characters: half of a four-byte one is no character.
        out = DrawFrom(SplitIntoWholeCharacters(charset), count);
    }
    return traditional ? ToTraditionalChinese(out) : out;
}
