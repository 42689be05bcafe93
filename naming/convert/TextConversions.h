#pragma once
// ApplyTextConversions: the shared post-processing of texts that become names or contents, in a
// fixed order, each step on the result of the one before: spaces, letter case, width, script,
// numeric reading, pinyin, digits. Every option is 0 (or false, or empty) when not wanted.

#include "core/text/Text.h"
#include "naming/convert/TextConversionChoices.h"

struct TextConversionOptions {
    SpaceTrim spaces = SpaceTrim::Keep;
    LetterCase letterCase = LetterCase::Keep;
    WidthConversion width = WidthConversion::Keep;
    ScriptConversion script = ScriptConversion::None;
    NumberMode numberMode = NumberMode::Keep;
    PinyinStyle pinyin = PinyinStyle::None;  // a value past the list: lower-case syllables
    bool initialsOnly = false;
    Text pinyinSeparator;
    DigitConversion digits = DigitConversion::Keep;
    bool traditional = false;
    bool money = false;
    bool singleDigit = false;
    bool zeroChar = false;  // single digits: 零 for 0, else 〇
};

Text ApplyTextConversions(const Text& text, const TextConversionOptions& options);

// Step 1: half-width spaces removed at the start, the end, both or everywhere.
Text TrimSpaces(const Text& text, SpaceTrim trim);

// Step 2: Lower, else upper case. Only the letters A-Z and a-z change; double-byte characters
// pass as units.
Text ChangeLetterCase(const Text& text, LetterCase letterCase);
// The first Latin letter of either case in upper case.
Text CapitaliseFirstLetter(const Text& text);
// Each run of Latin letters found in the text gets its first letter in upper case (the rest
// lowered with lowerRest). Each run's new form replaces the first occurrence of the run's letters
// in the text as it stands then, which may lie inside an earlier word ("xab ab" gives "XAb ab").
Text CapitaliseWords(const Text& text, bool lowerRest);

// Step 5: the leading number of the text read and written back; "0" when there is none.
Text ApplyNumberMode(const Text& text, NumberMode mode);
