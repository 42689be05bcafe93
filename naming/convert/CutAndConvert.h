#pragma once
// A cut of a text followed by the conversions of ApplyTextConversions: the value of the 截取转换
// placeholder and the rule of the 转换 column.

#include "naming/convert/TextConversions.h"

#include <cstdint>

struct TextCut {
    int type = 0;  // 1 left, 2 middle, 3 right (characters); 4 before, 5 after locateText (bytes)
    int64_t start = 0;
    int64_t count = 0;
    Text locateText;
    bool ignoreCase = false;  // for locateText: ASCII letters folded
};

// Types 1-3 count characters (a double-byte character is one). Types 4 and 5 take the bytes
// before or after the first occurrence of locateText (the whole text when it does not occur),
// then, when count > 0, the last (4) or first (5) `count` bytes of that part. Other types keep
// the whole text.
Text CutText(const Text& text, const TextCut& cut);

Text CutAndConvertText(const Text& text, const TextCut& cut, const TextConversionOptions& conversions);
