#pragma once
// The characters of GB2312, the set that Chinese text in GBK is made of almost entirely. GBK bytes
// that are also valid UTF-8 read as GB2312 characters; UTF-8 bytes read as GBK seldom do (their
// continuation bytes below 0xA1 are no GB2312 trail).

#include <string_view>

// Whether every non-ASCII character of the bytes, read as GBK, is a character of GB2312.
bool IsGb2312Text(std::string_view bytes);

// The same, where GBK's vertical and small forms of punctuation count too (︰ ﹐ ﹑ ︵: traditional
// text writes ︰ for a colon); none of them is a GB2312 character.
bool IsGb2312TextOrPunctuationForms(std::string_view bytes);
