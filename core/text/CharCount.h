#pragma once
// Counting in characters rather than bytes: a byte of 0x80 or above and the byte after it are one
// character, and line breaks count by a mode:
//   0  CR and LF are not counted at all;
//   1  (default; any value but 0 and 2) a CR LF pair is one character, a lone CR or LF one;
//   2  every CR and every LF byte is one character.
// Positions are 1-based characters.
// This count is a rule of its own and deliberately not CharLengthAt's stepping: a four-byte
// GB18030 character counts as two, and a lone high byte pairs with whatever byte follows it
// (a line feed included); the rules and placeholders that count characters count this way.
// A cut still never splits a character as CharLengthAt steps: a position that falls inside one
// (between the halves of a four-byte character) moves to its end, whether it starts a part or
// ends one. So the first n characters hold a four-byte character whose first half is the n-th,
// and the part from character n + 1 on begins after it: the two parts still make up the text.

#include "core/text/Text.h"

#include <cstdint>
#include <vector>

int64_t CountTextCharacters(const Text& text, int lineBreakMode = 1);

// Characters `first` (below 1 reads as 1) to first + count - 1; empty when count <= 0 or first
// lies beyond the last character.
Text MidTextByCharacters(const Text& text, int64_t first, int64_t count, int lineBreakMode = 1);

// The first `count` characters; a negative count means all but the last -count characters.
Text TextLeftChars(const Text& text, int64_t count, int lineBreakMode = 1);

// The last `count` characters; a negative count means all but the first -count characters.
Text TextRightChars(const Text& text, int64_t count, int lineBreakMode = 1);

// The first or the last `count` bytes (none when count <= 0), the cut placed by the same rule as
// a cut by characters: one that falls inside a character moves to its end, so the first bytes
// keep that character whole and the last bytes leave it out.
Text TextLeftBytes(const Text& text, int64_t count);
Text TextRightBytes(const Text& text, int64_t count);

// Every character of the text in order as the count sees it, a four-byte character as its two
// halves (the two-byte character codes name those); a trailing half character, which the count
// leaves out, is left out here too.
std::vector<Text> SplitIntoCharacters(const Text& text, int lineBreakMode = 1);

// Every character of the text in order, each as MidTextByCharacters gives it, so a four-byte
// character comes whole, once (its second half alone gives nothing).
std::vector<Text> SplitIntoWholeCharacters(const Text& text, int lineBreakMode = 1);

// The limit when it is non-zero and smaller than the value, else the value.
int64_t ClampToLimit(int64_t value, int64_t limit);
