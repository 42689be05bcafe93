#pragma once
// A text's bytes as lists of hexadecimal or binary numbers separated by single blanks, and back.
//
// Reading a list is forgiving: every token becomes one byte (the low eight bits of its value),
// characters that are not digits of the base count 0, and the text ends at the first zero byte
// (an empty token gives one).

#include "core/text/Text.h"

#include <cstdint>
#include <string>

// Capital hexadecimal digits without leading zeros: 0 "0", 13 "D", 214 "D6".
Text NumberToHexDigits(uint64_t number);
// The digit of 0..15 ("0".."9", "A".."F").
Text HexDigitText(int digit);
// "A".."F" give 10..15; "0".."9" their value; anything else (lower-case letters too) 0.
int HexDigitValue(char c);
// Each character's HexDigitValue times 16 to the power of the characters to its right, summed.
uint64_t HexTokenValue(std::string_view token);
// Each byte as NumberToHexDigits, joined by one blank: "中A" gives "D6 D0 41".
Text BytesToHexText(const std::string& bytes);
// One byte per blank-separated token.
std::string HexTextToBytes(const Text& text);

// Binary digits without leading zeros, except 0 "00" and 1 "01".
Text NumberToBinaryDigits(uint64_t number);
// Each character's integer value (digits 0-9, else 0) times 2 to the power of the characters to
// its right, summed.
uint64_t BinaryTokenValue(std::string_view token);
Text BytesToBinaryText(const std::string& bytes);
std::string BinaryTextToBytes(const Text& text);

// The bytes read as text up to the first zero byte.
Text TextUpToZeroByte(const std::string& bytes);
