#pragma once
// The stored text forms of typed values (the value part of a key line). Every form is written
// and read in the C locale, whatever locale the program runs in.

#include "core/text/Text.h"

namespace config {

// Texts: a CR LF inside a value would end its line, so it is stored as "┊*┊".
Text EncodeLineBreaks(const Text& text);
Text DecodeLineBreaks(const Text& stored);

// Numbers: printf's "%.13g" in the form the Windows C runtime gives it, with at least three
// exponent digits (1e+020, 1.5e-005).
Text FormatStoredNumber(double value);

// Full-width characters become ASCII, then the text is read like atof: leading blanks skipped,
// the longest decimal or exponent prefix taken, 0 when there is none.
double ParseStoredNumber(const Text& stored);

// Booleans: "真" and "假".
Text FormatStoredBool(bool value);
bool IsStoredTrue(const Text& stored);
bool IsStoredFalse(const Text& stored);

}  // namespace config
