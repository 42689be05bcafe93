#pragma once
// The odds that a word of two letters of two UTF-8 bytes each ("ва", "лл", "Λρ") is that word
// rather than the two characters its bytes make in GBK (胁邪, 谢谢, 螞蟻): how often it is a
// word of the translations of every language of the name corpus, against how often its GBK
// reading is a word of Chinese (rime-essay's word list). Measured by
// scripts/gen/chinese_name_odds.py on the tuning corpora of names.

#include <optional>

// log10 of those odds; none for a word neither seen as a word nor as a Chinese word.
std::optional<double> TwoLetterWordLog10Odds(char32_t first, char32_t second);
