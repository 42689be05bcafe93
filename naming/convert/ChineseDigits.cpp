#include "naming/convert/ChineseDigits.h"

#include "core/text/Numerals.h"
#include "core/text/TextSearch.h"

#include <charconv>
#include <string>

namespace {

const char* const kFinancial[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
const char* const kPlain[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

Text Utf8(const char* s)
{
    return Text::FromUtf8(s);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

Text SingleDigit(int digit, bool traditional, bool zeroChar)
{
    if (traditional)
        return Utf8(kFinancial[digit]);
    if (digit == 0)
        return zeroChar ? "零"_t : "〇"_t;
    return Utf8(kPlain[digit]);
}

Text RunReading(std::string_view digits, bool traditional, bool money)
{
    if (!money)
        return ChineseNumeralsFromDigits(digits, traditional);
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ChineseMoneyAmount(value, traditional);
}

}  // namespace

Text DigitsToChineseNumerals(const Text& text, const ChineseNumeralOptions& options)
{
    // An ASCII digit is never a byte of a double-byte character, so a plain byte scan is safe.
    const std::string& s = text.bytes();
    const Text suffix = options.traditional ? "圆整"_t : "元整"_t;
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (!IsDigit(s[i])) {
            out += s[i++];
            continue;
        }
        if (options.singleDigit) {
            out += SingleDigit(s[i] - '0', options.traditional, options.zeroChar).bytes();
            if (options.money)
                out += suffix.bytes();
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && IsDigit(s[end]))
            ++end;
        out += RunReading(std::string_view(s).substr(i, end - i), options.traditional, options.money).bytes();
        i = end;
    }
    return Text::FromBytes(std::move(out));
}

Text ConvertDigits(const Text& text, DigitConversion conversion, const ChineseNumeralOptions& options)
{
    switch (conversion) {
        case DigitConversion::Keep:
            return text;
        case DigitConversion::ToChineseNumerals:
            return DigitsToChineseNumerals(text, options);
        case DigitConversion::NumeralsToDigits: {
            Text out = text;
            for (int v = 0; v <= 9; ++v)
                out = ReplaceText(out, Utf8(kPlain[v]),
                                  Text::FromBytes(std::string(1, static_cast<char>('0' + v))));
            return out;
        }
    }
    return text;  // a number past the list
}
