#pragma once
// Pinyin of Chinese characters: the first reading of every GB2312 character, lower-case Latin
// letters without tones (naming/data/PinyinTable.inc; docs/naming-sources.md).

#include "core/text/Text.h"
#include "naming/convert/TextConversionChoices.h"

#include <string_view>

// The pinyin of the double-byte character (lead, trail); empty outside the GB2312 characters.
std::string_view PinyinOf(unsigned char lead, unsigned char trail);

// The text with each character that has pinyin written as its syllable, line by line; lines are
// joined by CR LF, in the style's letter case (lower case for a value past the list); None
// leaves the text alone. With initialsOnly only the first letter
// of each syllable stays. The separator goes before a syllable that follows a character without
// pinyin (unless it starts the line) and after every syllable that does not end the line.
Text ConvertToPinyin(const Text& text, PinyinStyle style, bool initialsOnly, const Text& separator);
