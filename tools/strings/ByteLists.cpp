#include "tools/strings/ByteLists.h"

#include "core/text/CharLength.h"

#include <vector>

namespace {

// The integer value of one character as the framework's text-to-integer rule reads it.
int DecimalDigitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Sums each character's digit value times base to the power of the characters to its right. A
// double-byte character is one position and a four-byte one two, as characters are counted
// everywhere (and neither is a digit). The sum wraps, which keeps its low bits.
uint64_t PositionalValue(std::string_view token, uint64_t base, int (*digitValue)(char))
{
    uint64_t sum = 0;
    ForEachChar(token, [&](size_t i, size_t length) {
        const uint64_t digit = length == 1 ? static_cast<uint64_t>(digitValue(token[i])) : 0;
        for (size_t position = 0; position < (length == 4 ? 2 : 1); ++position)
            sum = sum * base + digit;
    });
    return sum;
}

// The tokens between single blanks; two blanks in a row give an empty token.
std::vector<std::string_view> BlankTokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    if (text.empty())
        return tokens;
    size_t start = 0;
    for (;;) {
        const size_t blank = text.find(' ', start);
        tokens.push_back(text.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos)
            return tokens;
        start = blank + 1;
    }
}

template <typename TokenValue>
std::string TokensToBytes(const Text& text, TokenValue value)
{
    std::string bytes;
    for (std::string_view token : BlankTokens(text.view()))
        bytes += static_cast<char>(value(token) & 0xFF);
    return bytes;
}

template <typename Digits>
Text JoinBytes(const std::string& bytes, Digits digits)
{
    Text out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += digits(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

}  // namespace

Text HexDigitText(int digit)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return Text::FromBytes(&kDigits[digit & 15], 1);
}

Text NumberToHexDigits(uint64_t number)
{
    Text digits;
    do {
        digits = HexDigitText(static_cast<int>(number % 16)) + digits;
        number /= 16;
    } while (number > 0);
    return digits;
}

int HexDigitValue(char c)
{
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return DecimalDigitValue(c);
}

uint64_t HexTokenValue(std::string_view token)
{
    return PositionalValue(token, 16, HexDigitValue);
}

Text BytesToHexText(const std::string& bytes)
{
    return JoinBytes(bytes, NumberToHexDigits);
}

std::string HexTextToBytes(const Text& text)
{
    return TokensToBytes(text, HexTokenValue);
}

Text NumberToBinaryDigits(uint64_t number)
{
    if (number < 2)
        return number == 0 ? Text("00") : Text("01");
    Text digits;
    for (; number > 0; number /= 2)
        digits = (number % 2 ? Text("1") : Text("0")) + digits;
    return digits;
}

uint64_t BinaryTokenValue(std::string_view token)
{
    return PositionalValue(token, 2, DecimalDigitValue);
}

Text BytesToBinaryText(const std::string& bytes)
{
    return JoinBytes(bytes, NumberToBinaryDigits);
}

std::string BinaryTextToBytes(const Text& text)
{
    return TokensToBytes(text, BinaryTokenValue);
}

Text TextUpToZeroByte(const std::string& bytes)
{
    return Text::FromBytes(bytes.substr(0, bytes.find('\0')));
}
