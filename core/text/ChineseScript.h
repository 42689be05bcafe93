#pragma once
// Simplified and traditional Chinese script, and re-encoding between GBK and BIG5.
//
// The script conversions replace characters one for one through a table generated from OpenCC's
// character tables (docs/text-sources.md), the one table of the program's previewer, filters and
// name conversions. Both characters of every pair are double-byte GBK characters, so a conversion
// keeps the byte length and leaves ASCII, four-byte characters and unreadable bytes alone.

#include "core/text/Text.h"

Text ToTraditionalChinese(const Text& text);
Text ToSimplifiedChinese(const Text& text);

// The same characters re-encoded between the program's text and BIG5 bytes (held in a Text).
// A character the target lacks, or a byte sequence the source cannot read, becomes "?".
Text GbkToBig5(const Text& text);
Text Big5ToGbk(const Text& big5);

Text GbkToBig5Traditional(const Text& text);  // ToTraditionalChinese, then GbkToBig5
Text Big5ToGbkSimplified(const Text& big5);   // Big5ToGbk, then ToSimplifiedChinese

// The script conversions of the conversion panels' 组合框繁简体, by the index of their item (the
// settings texts store that number). A value outside the list leaves the text as it is.
enum class ScriptConversion : int {
    None = 0,              // (繁简体)
    ToTraditional,         // GBK简到繁
    ToSimplified,          // GBK繁到简
    GbkToBig5Traditional,  // GBK简到Big5
    GbkToBig5,             // GBK繁到Big5
    Big5ToGbkSimplified,   // Big5到GBK简
    Big5ToGbk              // Big5到GBK繁
};

Text ConvertScript(const Text& text, ScriptConversion conversion);
