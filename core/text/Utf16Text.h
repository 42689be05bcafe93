#pragma once
// Text and UTF-16: code units for the regular expressions, and UTF-16LE bytes for the places that
// write or read them (the HTTP client, text contents). GB18030 and UTF-16 hold the same
// characters, so these conversions lose nothing except a lone surrogate, which becomes "?".

#include "core/text/Text.h"

#include <string>
#include <string_view>

std::u16string TextToUtf16(const Text& text);
Text Utf16ToText(std::u16string_view units);

// The UTF-16LE bytes of the text, followed by a two-byte terminator unless dropTerminator is set.
// The way back, up to the first NUL character, is Utf16BytesToText (TextDecoders.h).
std::string TextToUtf16Bytes(const Text& text, bool dropTerminator = false);
