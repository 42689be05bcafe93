#pragma once
// How likely a reading of a name is as a Chinese name, by how common its characters are in names:
// each character's share of the zh_CN translations and of the zh_TW ones, measured by
// scripts/gen/chinese_name_odds.py on the tuning corpora of names. A real name is written in one
// script, of characters common in it; bytes of UTF-8 read as GBK make rare characters, or mix the
// two scripts: 值： in UTF-8 reads 鍊硷細 in GBK, a rare traditional character, a rare variant and
// 細, which only traditional text writes.

#include <string_view>

// The mean log10 share of the characters outside ASCII of a UTF-8 string in Chinese text of one
// script: in simplified text or in traditional text, whichever is higher. A character never seen in
// one counts as half an occurrence there. 0 for a string without such characters.
double ChineseMeanLog10Share(std::string_view utf8);

// Whether every character outside ASCII of the UTF-8 string is one that Chinese names write: seen
// in the translations or one of the common characters.
bool AllChineseNameChars(std::string_view utf8);
