#pragma once
// Decoding bytes of a named charset into Text and converting bytes between charsets. Charset
// names are those of texts and settings ("UTF-8", "UTF-16LE", "BIG5", ...); platform/CodePage
// maps them to the converter.

#include "core/text/Text.h"

#include <string>
#include <string_view>

// Bytes of `fromCharset` converted to `toCharset`, with no byte-order mark in front. A sequence
// the source cannot read or the target cannot hold becomes "?"; an unknown charset name gives
// empty bytes.
std::string ConvertCharset(std::string_view data, std::string_view fromCharset, std::string_view toCharset);

// UTF-8 bytes to Text, through UTF-16 as Utf8BytesToUtf16 and Utf16BytesToText do.
Text Utf8BytesToText(std::string_view utf8);

// UTF-8 bytes to UTF-16LE bytes; an invalid byte becomes U+FFFD. No terminator.
std::string Utf8BytesToUtf16(std::string_view utf8);

// UTF-16LE bytes to Text, up to the first NUL character.
Text Utf16BytesToText(std::string_view utf16le);

// Bytes of a named charset to Text; empty for an unknown charset name.
Text DecodeBytesByCharset(std::string_view data, std::string_view charset);

// The text up to its first NUL byte.
Text TextUpToNul(std::string_view bytes);
