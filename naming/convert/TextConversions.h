#pragma once
// ApplyTextConversions: the shared post-processing of texts that become names or contents, in a
// fixed order, each step on the result of the one before: spaces, letter case, width, script,
// numeric reading, pinyin, digits. Every option is 0 (or false, or empty) when not wanted.

#include "core/text/Text.h"

struct TextConversionOptions {
    int spaces = 0;      // 1 leading, 2 trailing, 3 both, 4 every space removed
    int letterCase = 0;  // 1 lower, 2 upper, 3 first letter, 4 words, 5 words with the rest lowered
    int width = 0;       // 1 to half width, 2 to full width
    int script = 0;      // ConvertScript (core/text/ChineseScript): 1..6
    int numberMode = 0;  // 1 integer, 2 real, 3 not negative, 4 not positive, 5 negated
    int pinyin = 0;      // 1 only the text's first syllable capitalised, 2 every one, 3 upper, 4 lower
    bool initialsOnly = false;
    Text pinyinSeparator;
    int digits = 0;  // 1 digits to Chinese numerals, 2 simple numerals to digits
    bool traditional = false;
    bool money = false;
    bool singleDigit = false;
    bool zeroChar = false;  // single digits: 零 for 0, else 〇
};

Text ApplyTextConversions(const Text& text, const TextConversionOptions& options);

// Step 1: half-width spaces removed at the start (mode 1), the end (2), both (3) or everywhere (4).
Text TrimSpaces(const Text& text, int mode);

// Step 2. Only the letters A-Z and a-z change; double-byte characters pass as units.
Text ChangeLetterCase(const Text& text, int mode);
// The first Latin letter of either case in upper case.
Text CapitaliseFirstLetter(const Text& text);
// Each run of Latin letters found in the text gets its first letter in upper case (the rest
// lowered with lowerRest). Each run's new form replaces the first occurrence of the run's letters
// in the text as it stands then, which may lie inside an earlier word ("xab ab" gives "XAb ab").
Text CapitaliseWords(const Text& text, bool lowerRest);

// Step 5: the leading number of the text read and written back; "0" when there is none.
Text ApplyNumberMode(const Text& text, int mode);
