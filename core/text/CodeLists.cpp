#include "core/text/CodeLists.h"

#include "core/text/CharCount.h"
#include "core/text/TextSplit.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The largest code that names a character: two bytes of 255.
constexpr int64_t kLargestCode = 255255;
// A CR LF pair is one character when counting, so encoding gives it this one code.
constexpr int64_t kCrLfCode = 1310;

// Reads the leading decimal digits of an item, as the number conversion of list items does.
int64_t LeadingNumber(const Text& item)
{
    int64_t value = 0;
    for (unsigned char c : item.view()) {
        if (c < '0' || c > '9' || value > kLargestCode * 10)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

void AppendCode(std::string& out, int64_t code)
{
    if (code == kCrLfCode) {
        out += "\r\n";
        return;
    }
    const std::string digits = std::to_string(code);
    const int first = std::stoi(digits.substr(0, 3));
    const int second = digits.size() > 3 ? std::stoi(digits.substr(3)) : 0;
    if (first > 255 || second > 255)
        return;  // no such character: the code gives nothing
    // The two bytes are a text up to its first NUL byte.
    if (first == 0)
        return;
    out += static_cast<char>(first);
    if (second != 0)
        out += static_cast<char>(second);
}

Text Decode(const Text& list)
{
    std::string out;
    for (const Text& item : SplitText(list, Text(","))) {
        const std::vector<Text> bounds = SplitText(item, Text("-"));
        if (item.find('-') == Text::npos || bounds.empty()) {
            AppendCode(out, LeadingNumber(item));
            continue;
        }
        const int64_t from = LeadingNumber(bounds[0]);
        const int64_t to = std::min(bounds.size() > 1 ? LeadingNumber(bounds[1]) : 0, kLargestCode);
        for (int64_t code = from; code <= to; ++code)
            AppendCode(out, code);
    }
    return Text::FromBytes(std::move(out));
}

Text Encode(const Text& text)
{
    std::string out;
    for (const Text& character : SplitIntoCharacters(text, 1)) {
        if (!out.empty())
            out += ',';
        out += std::to_string(character.at(0));
        if (character.size() == 2)
            out += std::to_string(character.at(1));
    }
    return Text::FromBytes(std::move(out));
}

}  // namespace

Text ConvertCharCodeList(bool decode, const Text& text)
{
    return decode ? Decode(text) : Encode(text);
}
