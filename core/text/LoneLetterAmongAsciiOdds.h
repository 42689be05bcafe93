#pragma once
// The odds that a letter of two UTF-8 bytes standing alone in a name that holds ASCII letters
// ("GLib-ի", "A г") is that letter rather than the GB2312 character its bytes make in GBK ("GLib-斋";
// "WinRAR 64λ" is WinRAR 64位): how often the letter stands so in the translations of every
// language of the name corpus, against how often the character does in Chinese ones. Measured by
// scripts/gen/lone_letter_among_ascii_odds.py on the looked-at corpora of names.

#include <optional>

// log10 of those odds; none for a letter never seen standing so.
std::optional<double> LoneLetterAmongAsciiLog10Odds(char32_t letter);
