#include "core/text/Numerals.h"

#include "core/text/RealFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct NumeralSet {
    const char* digits[10];
    const char* smallUnits[4];  // of the places within a group of four: ones, tens, hundreds, thousands
};

const NumeralSet kPlain = {{"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"},
                           {"", "十", "百", "千"}};
const NumeralSet kFormal = {{"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"},
                            {"", "拾", "佰", "仟"}};

// The reading of at most four digits without leading zeros: a zero between digits is read once
// (一千零一), zeros at the end are not (一千一百).
std::string ReadGroup(std::string_view digits, const NumeralSet& set)
{
    std::string out;
    bool zeroPending = false;
    for (size_t k = 0; k < digits.size(); ++k) {
        const int digit = digits[k] - '0';
        if (digit == 0) {
            zeroPending = true;
            continue;
        }
        if (zeroPending)
            out += set.digits[0];
        zeroPending = false;
        out += set.digits[digit];
        out += set.smallUnits[digits.size() - 1 - k];
    }
    return out;
}

// The reading in UTF-8 of a digit string without leading zeros (at least one digit). The large
// units are 万 (four zeros), 亿 (eight), 亿亿 (sixteen), ...: the digits above the largest unit
// that fits are read as a number of their own, so that 10^12 is 一万亿 and 4294021671456 is
// 四万二千九百四十亿二千一百六十七万一千四百五十六 (亿 never follows 万亿 again). A remainder
// that starts with zeros is joined by one 零 (一亿零一千); zeros at the end are not read.
std::string ReadDigits(std::string_view digits, const NumeralSet& set)
{
    if (digits == "0")
        return set.digits[0];
    if (digits.size() <= 4)
        return ReadGroup(digits, set);
    size_t unitZeros = 4;
    std::string unit = "万";
    while (unitZeros * 2 < digits.size()) {
        unitZeros *= 2;
        unit = unitZeros == 8 ? "亿" : unit + unit;
    }
    const size_t highLength = digits.size() - unitZeros;
    std::string out = ReadDigits(digits.substr(0, highLength), set) + unit;
    const std::string_view low = digits.substr(highLength);
    const size_t firstDigit = low.find_first_not_of('0');
    if (firstDigit == std::string_view::npos)
        return out;
    if (firstDigit > 0)
        out += set.digits[0];
    return out + ReadDigits(low.substr(firstDigit), set);
}

std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

std::string Reading(std::string_view digits, bool formal)
{
    std::string out = ReadDigits(WithoutLeadingZeros(digits), formal ? kFormal : kPlain);
    // In the plain form a leading "一十" is read as "十": 十二, 十万.
    static const std::string kOneTen = std::string(kPlain.digits[1]) + kPlain.smallUnits[1];
    if (!formal && out.starts_with(kOneTen))
        out.erase(0, std::string(kPlain.digits[1]).size());
    return out;
}

}  // namespace

Text ChineseNumeralsFromDigits(std::string_view digits, bool formal)
{
    if (digits.empty())
        return {};
    return Text::FromUtf8(Reading(digits, formal));
}

Text ChineseNumerals(int64_t value, bool formal)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so that the smallest int64 has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string out = negative ? "负" : "";
    out += Reading(std::to_string(magnitude), formal);
    return Text::FromUtf8(out);
}

Text ChineseMoneyAmount(double value, bool formal)
{
    const NumeralSet& set = formal ? kFormal : kPlain;
    const double cents = std::fabs(RoundHalfAway(value, 2)) * 100;
    if (!std::isfinite(cents) || cents >= 1e18)
        return {};
    const auto totalCents = static_cast<uint64_t>(std::llround(cents));
    const uint64_t yuan = totalCents / 100;
    const int jiao = static_cast<int>(totalCents / 10 % 10);
    const int fen = static_cast<int>(totalCents % 10);
    const char* yuanUnit = formal ? "圆" : "元";
    std::string out = (value < 0 && totalCents > 0) ? "负" : "";
    if (yuan > 0 || (jiao == 0 && fen == 0))
        out += Reading(std::to_string(yuan), formal) + yuanUnit;
    if (jiao == 0 && fen == 0)
        return Text::FromUtf8(out + "整");
    if (jiao > 0)
        out += std::string(set.digits[jiao]) + "角";
    else if (yuan > 0)
        out += set.digits[0];
    if (fen > 0)
        out += std::string(set.digits[fen]) + "分";
    return Text::FromUtf8(out);
}

Text FormatSequenceNumber(int64_t value, int zeroCount, const SequenceNumberOptions& options)
{
    if (options.chinese)
        return options.asAmount ? ChineseMoneyAmount(static_cast<double>(value), options.formal)
                                : ChineseNumerals(value, options.formal);
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative)
        digits.erase(0, 1);
    std::string out;
    if (negative)
        out += '-';
    out.append(static_cast<size_t>(std::max(zeroCount, 0)), '0');
    out += digits;
    if (options.fixedWidth) {
        const size_t keep = static_cast<size_t>(std::max(zeroCount, 0)) + 1;
        if (out.size() > keep)
            out.erase(0, out.size() - keep);
    }
    return Text::FromBytes(std::move(out));
}

Text NumberToLetters(int64_t n, bool lowerCase)
{
    std::string letters;
    const char base = lowerCase ? 'a' : 'A';
    while (n > 0) {
        const int64_t r = n % 26;
        letters.insert(letters.begin(),
                       r == 0 ? static_cast<char>(base + 25) : static_cast<char>(base + r - 1));
        n = r == 0 ? (n - 1) / 26 : n / 26;
    }
    return Text::FromBytes(std::move(letters));
}
