#pragma once
// The odds that a letter of two UTF-8 bytes standing against an ASCII letter or digit ("64λ",
// "B5δ", "Aν") is that letter rather than the GB2312 character its bytes make in GBK ("64位"):
// how often the letter stands so in the translations of every language of the name corpus,
// against how often the character does in Chinese text. Measured by scripts/gen/chinese_name_odds.py
// on the tuning corpora of names.

#include <optional>

// log10 of those odds; none for a letter whose bytes are no GB2312 character.
std::optional<double> LetterBesideAsciiLog10Odds(char32_t letter);
