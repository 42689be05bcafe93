#pragma once
// The odds that a text whose characters outside ASCII all stand alone ("%s: н", "Copyright © 2024
// …") is European text in UTF-8 rather than Chinese text in GBK: every character of two UTF-8 bytes
// is also one Chinese character in GBK (н, D0 BD, is 薪; è, C3 A8, is 猫). Two measures tell them
// apart, both taken by scripts/gen/lone_char_odds.py on Debian's translation catalogues of twelve
// European languages and of simplified and traditional Chinese:
// - the character: how often it stands alone in European text (a letter beginning a word, a sign
//   anywhere) against how often its GBK reading occurs in Chinese text. н begins many words while
//   薪 is rare; д begins many too, but 写 is common;
// - the ASCII around it: Chinese text seldom runs long without a Chinese character, European text
//   often does. A © after a line of ASCII is likelier a sign than 漏 alone in a line of ASCII.

#include <cstddef>
#include <optional>

// log10 of (the character's share of the lone characters of European text) / (the share of its GBK
// reading among the characters of Chinese text); none for a character whose two bytes make no
// Chinese character in GBK (or that has more than two bytes).
std::optional<double> LoneCharLog10Odds(char32_t c);

// log10 of (the share of runs of ASCII in European text that are at least `bytes` long) / (that
// share in Chinese text in GBK), for a run between two characters outside ASCII or at an end of
// the text; 0 for an empty run.
double AsciiRunLog10Odds(std::size_t bytes);
