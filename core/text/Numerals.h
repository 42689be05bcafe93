#pragma once
// Numbers as sequence numbers, spreadsheet letters, Chinese numerals and Chinese money amounts.

#include "core/text/Text.h"

#include <cstdint>
#include <string_view>

// The usual Chinese reading of an integer: 一百二十三, 十二, 一万零一十, 负五. With `formal` the
// financial characters are used and a leading ten keeps its one: 壹佰贰拾叁, 壹拾贰.
Text ChineseNumerals(int64_t value, bool formal = false);

// The same reading for a run of decimal digits of any length (leading zeros do not count).
Text ChineseNumeralsFromDigits(std::string_view digits, bool formal = false);

// A money amount in 元 (圆 in the formal form), 角 and 分, rounded to 分 with halves away from
// zero: 一百二十三元整, 壹佰贰拾叁圆肆角伍分, 壹圆零伍分.
Text ChineseMoneyAmount(double value, bool formal = false);

struct SequenceNumberOptions {
    bool fixedWidth = false;  // keep only the last zeroCount + 1 characters
    bool chinese = false;     // Chinese numerals instead of digits
    bool asAmount = false;    // with chinese: a money amount
    bool formal = false;      // with chinese: the financial characters
};

// The value in decimal with zeroCount "0"s put in front of the digits (after a "-"), then cut to
// a fixed width when asked (a negative value loses its sign there); or its Chinese reading.
Text FormatSequenceNumber(int64_t value, int zeroCount, const SequenceNumberOptions& options = {});

// Bijective base 26 as spreadsheet columns are named: 1 A, 26 Z, 27 AA; empty for n <= 0.
Text NumberToLetters(int64_t n, bool lowerCase = false);
