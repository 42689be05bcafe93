#pragma once
// The digit groups of a name, as the numbering takes a number from it: the runs of ASCII digits,
// a run followed by "." and more digits counting with its fraction (like \d+\.\d+|\d+, matched
// left to right). Digits inside double-byte characters are no digits.

#include "core/text/Text.h"

// Group `index` of the text: 1 the first, 2 the second, -1 the last, -2 the second to last; 0 the
// sum of all groups. A missing group gives 0 and an empty group text.
double NumberInText(const Text& text, int64_t index, Text* groupText = nullptr);

// n combined with the operand: 0 none, 1 add, 2 subtract, 3 multiply, any other value divide
// (by 0: 0); then truncated toward zero into the 64-bit range (saturating; NaN gives 0).
int64_t ApplyNumberOperation(double n, int64_t operation, int64_t operand);
