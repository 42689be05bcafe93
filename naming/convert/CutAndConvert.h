#pragma once
// A cut of a text followed by the conversions of ApplyTextConversions: the value of the 截取转换
// placeholder and the rule of the 转换 column.

#include "naming/convert/TextConversions.h"

#include <cstdint>

struct TextCut {
    CutType type = CutType::None;
    int64_t start = 0;
    int64_t count = 0;
    Text locateText;
    bool ignoreCase = false;  // for locateText: ASCII letters folded
};

// Left, Middle and Right count characters (a double-byte character is one): the first `count`,
// `count` from character `start`, the last `count`. BeforeText and AfterText take the bytes
// before or after the first occurrence of locateText (the whole text when it does not occur),
// then, when count > 0, the last (before) or first (after) `count` bytes of that part. No cut
// splits a character: a position or byte count that falls inside one moves to its end (see
// CharCount.h). None and a value past the list keep the whole text.
Text CutText(const Text& text, const TextCut& cut);

Text CutAndConvertText(const Text& text, const TextCut& cut, const TextConversionOptions& conversions);
