#pragma once
// The odds that a name of one letter ("в.txt", "3-й", "è") is that letter in UTF-8 rather than the
// GB2312 character its two bytes make in GBK (胁.txt, 3-泄, 猫): how often the letter is a word by
// itself in the translations of sixteen languages, against how often the character occurs in
// Chinese text. Measured by scripts/gen/one_letter_name_odds.py on the tuning corpus of names.

#include <optional>

// log10 of (the letter's share of the words of the sixteen languages) / (the share of its GBK
// reading among the characters of Chinese text); none for a letter never seen as a word of its own.
std::optional<double> OneLetterNameLog10Odds(char32_t letter);
