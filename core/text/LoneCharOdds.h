#pragma once
// The odds that a character standing alone in a short text is European text in UTF-8 rather than
// the Chinese character its two bytes make in GBK. A text cut after the first letter of a word
// ("%s: н") or holding a lone sign ("«") is both: н is D0 BD, and D0 BD is 薪 in GBK. The odds
// compare how often the letter begins a word in the nine European languages with how often the
// Chinese character occurs in Chinese text (scripts/gen/lone_char_odds.py measures both on Debian's
// translated manual pages): н begins many words while 薪 is rare, and д begins many but 写 is common.

#include <optional>

// log10 of (the character's share of European words that begin outside ASCII) / (the share of its
// GBK reading among the characters of Chinese text); none for a character seldom found beginning a
// European word, or whose bytes make no Chinese character of GB2312.
std::optional<double> LoneCharLog10Odds(char32_t c);
