#pragma once
// The digit groups of a name, as the numbering takes a number from it: the runs of ASCII digits,
// a run followed by "." and more digits counting with its fraction (like \d+\.\d+|\d+, matched
// left to right). Digits inside double-byte characters are no digits.

#include "core/text/Text.h"

// Group `index` of the text: 1 the first, 2 the second, -1 the last, -2 the second to last; 0 the
// sum of all groups. A missing group gives 0 and an empty group text.
double NumberInText(const Text& text, int64_t index, Text* groupText = nullptr);

// 常用's 组合框算法 (不运算, ＋, －, ×, ÷) by the index of its item, which the settings texts
// store; the numbering placeholder stores the same numbers.
enum class NumberOperation : int { None = 0, Add, Subtract, Multiply, Divide };

// A placeholder's stored operation; any number past the list divides.
NumberOperation NumberOperationOf(int64_t stored);

// n combined with the operand (a division by 0 gives 0; a value past the list divides); then
// truncated toward zero into the 64-bit range (saturating; NaN gives 0).
int64_t ApplyNumberOperation(double n, NumberOperation operation, int64_t operand);
