#pragma once
// Recognising the encoding of outside bytes: byte-order marks, the charset an HTML page declares
// in its meta tags, and the readers' test for UTF-8.

#include "core/text/Text.h"

#include <string_view>

// The encoding codes shared by the readers and the regular-expression assistant's writer.
enum EncodingCode : int {
    kEncodingDetect = 0,  // as input: detect
    kEncodingPlain = 1,   // the program's own text, no conversion
    kEncodingUtf8 = 2,
    kEncodingUtf16Le = 3,
    kEncodingUtf16Be = 4,
    kEncodingBig5 = 5,
    kEncodingBig5Hkscs = 6,
};

// The charset name of codes 2 to 6 ("UTF-8", "UTF-16LE", "UTF-16BE", "BIG5", "BIG5-HKSCS");
// empty for any other code.
std::string_view EncodingCharsetName(int code);

// True when the data start with the given bytes.
bool StartsWithBytes(std::string_view data, std::string_view mark);
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// The one test every reader applies to text without a byte-order mark: the reading rule
// (core/text/TextReadingRule.h) does not make it GBK, and it holds some non-ASCII character. A text
// the rule leaves open reads as UTF-8 here; whoever rewrites a text asks the rule itself. Pure
// ASCII and empty data give false. `head` says the data are the first bytes of a longer text, whose
// end may cut a word; otherwise their end is the text's end.
bool ReadsAsUtf8(std::string_view data, bool head = false);

// The charset declared in a meta tag of the page's head (of the whole text when it has no head):
// kind 1 UTF-8, 2 BIG5, 3 BIG5-HKSCS; false and kind 0 when none is declared.
bool SniffMetaCharset(const Text& html, int& kind);
