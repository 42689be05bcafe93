#include "naming/convert/TextConversions.h"

#include "core/text/ChineseScript.h"
#include "naming/convert/CharacterWidth.h"
#include "naming/convert/ChineseDigits.h"
#include "naming/convert/Pinyin.h"

#include <string>

namespace {

// Capitalising walks every letter run; the program's own texts stay well below this size.
constexpr size_t kCapitaliseLimit = 512000;

Text LetterCaseStep(const Text& text, LetterCase letterCase)
{
    switch (letterCase) {
        case LetterCase::Keep:
            return text;
        case LetterCase::Lower:
        case LetterCase::Upper:
            return ChangeLetterCase(text, letterCase);
        case LetterCase::FirstLetter:
            return text.size() < kCapitaliseLimit ? CapitaliseFirstLetter(text) : text;
        case LetterCase::Words:
        case LetterCase::WordsRestLowered:
            return text.size() < kCapitaliseLimit
                       ? CapitaliseWords(text, letterCase == LetterCase::WordsRestLowered)
                       : text;
    }
    return text;  // a number past the list
}

Text WidthStep(const Text& text, WidthConversion width)
{
    switch (width) {
        case WidthConversion::Keep:
            return text;
        case WidthConversion::ToHalf:
            return ToHalfWidth(text);
        case WidthConversion::ToFull:
            return ToFullWidth(text);
    }
    return text;  // a number past the list
}

}  // namespace

Text TrimSpaces(const Text& text, SpaceTrim trim)
{
    const std::string& s = text.bytes();
    bool leading = false;
    bool trailing = false;
    switch (trim) {
        case SpaceTrim::Keep:
            return text;
        case SpaceTrim::Leading:
            leading = true;
            break;
        case SpaceTrim::Trailing:
            trailing = true;
            break;
        case SpaceTrim::Both:
            leading = trailing = true;
            break;
        case SpaceTrim::All: {
            std::string out;
            for (char c : s)
                if (c != ' ')
                    out += c;
            return Text::FromBytes(std::move(out));
        }
    }
    size_t begin = 0;
    size_t end = s.size();
    if (leading)
        while (begin < end && s[begin] == ' ')
            ++begin;
    // A trailing space byte is always a whole character: no GBK trail byte is 0x20.
    if (trailing)
        while (end > begin && s[end - 1] == ' ')
            --end;
    return Text::FromBytes(s.substr(begin, end - begin));
}

Text ApplyTextConversions(const Text& text, const TextConversionOptions& o)
{
    Text out = text;
    if (o.spaces != SpaceTrim::Keep)
        out = TrimSpaces(out, o.spaces);
    if (o.letterCase != LetterCase::Keep)
        out = LetterCaseStep(out, o.letterCase);
    if (o.width != WidthConversion::Keep)
        out = WidthStep(out, o.width);
    if (o.script != ScriptConversion::None)
        out = ConvertScript(out, o.script);
    switch (o.numberMode) {
        case NumberMode::Keep:
            break;
        case NumberMode::Integer:
        case NumberMode::Real:
        case NumberMode::NotNegative:
        case NumberMode::NotPositive:
        case NumberMode::Negated:
            out = ApplyNumberMode(out, o.numberMode);
            break;
    }
    if (o.pinyin != PinyinStyle::None)
        out = ConvertToPinyin(out, o.pinyin, o.initialsOnly, o.pinyinSeparator);
    if (o.digits != DigitConversion::Keep)
        out = ConvertDigits(out, o.digits,
                            {.singleDigit = o.singleDigit,
                             .traditional = o.traditional,
                             .money = o.money,
                             .zeroChar = o.zeroChar});
    return out;
}
