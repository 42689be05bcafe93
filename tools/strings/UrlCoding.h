#pragma once
// URL percent-encoding of a text's bytes, and decoding back.

#include "core/text/Text.h"

struct UrlEncodeOptions {
    bool utf8 = false;            // encode the UTF-8 form (then "%00" is dropped)
    bool keepSeparators = false;  // "&" and "=" stay as they are
    bool encodeAll = false;       // letters, digits, ".", "_" and "-" are encoded too
};

// Letters and digits stay, ".", "_" and "-" stay unless encodeAll is set, every other byte
// becomes "%" and two capital hexadecimal digits (a blank is "%20"). The bytes are the text's
// own, or those of its UTF-8 form with utf8.
Text UrlEncode(const Text& text, const UrlEncodeOptions& options = {});
// Each "%" with the two characters after it becomes the byte they give as hexadecimal digits
// (either case); every other byte is copied. With utf8 the bytes are read as UTF-8 afterwards.
Text UrlDecode(const Text& text, bool utf8);
// The byte step of UrlDecode. A "%" always consumes the two characters after it; a character
// that is not a hexadecimal digit counts 0, and a "%" too close to the end is kept as it is.
Text PercentDecode(const Text& text, bool utf8);
// UTF-8 bytes as the program's text.
Text Utf8ToGbkText(const Text& utf8Bytes);
