#include "naming/convert/TextConversions.h"

#include "core/text/ChineseScript.h"
#include "naming/convert/CharacterWidth.h"
#include "naming/convert/ChineseDigits.h"
#include "naming/convert/Pinyin.h"

#include <string>

namespace {

// Capitalising walks every letter run; the program's own texts stay well below this size.
constexpr size_t kCapitaliseLimit = 512000;

}  // namespace

Text TrimSpaces(const Text& text, int mode)
{
    const std::string& s = text.bytes();
    if (mode == 4) {
        std::string out;
        for (char c : s)
            if (c != ' ')
                out += c;
        return Text::FromBytes(std::move(out));
    }
    size_t begin = 0;
    size_t end = s.size();
    if (mode == 1 || mode == 3)
        while (begin < end && s[begin] == ' ')
            ++begin;
    // A trailing space byte is always a whole character: no GBK trail byte is 0x20.
    if (mode == 2 || mode == 3)
        while (end > begin && s[end - 1] == ' ')
            --end;
    return Text::FromBytes(s.substr(begin, end - begin));
}

Text ApplyTextConversions(const Text& text, const TextConversionOptions& o)
{
    Text out = text;
    if (o.spaces >= 1 && o.spaces <= 4)
        out = TrimSpaces(out, o.spaces);
    if (o.letterCase == 1 || o.letterCase == 2)
        out = ChangeLetterCase(out, o.letterCase);
    else if (o.letterCase >= 3 && o.letterCase <= 5 && out.size() < kCapitaliseLimit)
        out = o.letterCase == 3 ? CapitaliseFirstLetter(out) : CapitaliseWords(out, o.letterCase == 5);
    if (o.width == 1)
        out = ToHalfWidth(out);
    else if (o.width == 2)
        out = ToFullWidth(out);
    if (o.script != 0)
        out = ConvertScript(out, o.script);
    if (o.numberMode >= 1 && o.numberMode <= 5)
        out = ApplyNumberMode(out, o.numberMode);
    if (o.pinyin != 0)
        out = ConvertToPinyin(out, o.pinyin, o.initialsOnly, o.pinyinSeparator);
    if (o.digits != 0)
        out = ConvertDigits(out, o.digits,
                            {.singleDigit = o.singleDigit,
                             .traditional = o.traditional,
                             .money = o.money,
                             .zeroChar = o.zeroChar});
    return out;
}
