#pragma once
// Texts as lists of decimal character codes, as the character code converter shows them.
//
// A code is the decimal value of a character's first byte followed directly by the decimal value
// of its second byte (176161 is B0 A1); a single-byte character's code is its byte alone. Codes
// are joined by ","; an item "a-b" stands for every code from a to b.

#include "core/text/Text.h"

// decode: the list to text; otherwise the text to its list (characters counted with CR LF as one).
Text ConvertCharCodeList(bool decode, const Text& text);
