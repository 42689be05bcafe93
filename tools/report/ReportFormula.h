#pragma once
// The formula columns of the printed report: column references and the formula arithmetic.
//
// The arithmetic works on text, as the report always did: brackets are evaluated innermost
// first and their result is written back as text, so a number right before a bracket is joined
// to it ("12(52+13)" reads 1265); "-" splits a part even right after another operator, where it
// acts on an empty piece ("2*-3" gives -3); a piece that is no number counts 0.

#include "core/text/Text.h"

#include <vector>

// The formula with every "[" + header + "]" (letter case ignored) replaced by the cell of that
// column; headers and cells go in pairs.
Text SubstituteColumnReferences(const Text& formula, const std::vector<Text>& headers,
                                const std::vector<Text>& cells);

// "pi" and then "e" (either case) become 3.1415926535 and 2.718282; then brackets and the flat
// expression. The result is 0 for a "(" without ")" after it, a factor with two "^", a divisor
// of magnitude 1e-7 or less, and a result that is no finite number.
double EvaluateFormula(const Text& formula);
