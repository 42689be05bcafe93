#pragma once
// The odds that a text whose bytes read plausibly both ways ("%s: н", "Copyright © 2024 …",
// "Ad-Hocģ") is European text in UTF-8 rather than Chinese text in GBK: every character of two
// UTF-8 bytes is also one Chinese character in GBK (н, D0 BD, is 薪; è, C3 A8, is 猫; ģ is 模). Two
// measures tell them apart, both taken by scripts/gen/lone_char_odds.py on Debian's translation
// catalogues of twelve European languages and of simplified and traditional Chinese:
// - the character: how often European text holds it where it stands, alone (a letter beginning a
//   word, a sign anywhere), as a word by itself (a letter with no letter on either side) or inside
//   a word (after a letter), against how often its GBK reading occurs in Chinese text. н begins
//   many words while 薪 is rare; д begins many too, but 写 is common; ë and û seldom follow a
//   letter, while 毛 and 没 are everyday Chinese; в is a word of its own in Russian, λ in no
//   language, while 位 is everyday Chinese. A sign the catalogues never show (£ ± ¥ ½) weighs
//   nothing either way;
// - its neighbours: between two ASCII letters (the ö of "Höhe") or amid ASCII (the £ of "costs £
//   5") European text often has one, Chinese text seldom, for Chinese characters come in runs; and
//   European text puts its signs elsewhere than its letters (© and « amid ASCII, seldom between
//   two letters). Where a head's end cuts off what follows a character, what stands before it
//   tells alone: Chinese text begins its lines with Chinese characters, European text seldom with
//   a letter outside ASCII. Command-line tools' catalogues show few signs, so a sign's shares and
//   places are counted on catalogues of desktop programs too;
// - the ASCII around it: Chinese text seldom runs long without a Chinese character, European text
//   often does. A © after a line of ASCII is likelier a sign than 漏 alone in a line of ASCII. And
//   the ASCII that Chinese text carries is names, options and abbreviations ("USB", "--strict",
//   "%s"), seldom a long word of prose: a run holding one ("Copyright") is more European still.

#include <cstddef>
#include <optional>

// log10 of (the character's share of the lone characters of European text) / (the share of its GBK
// reading among the characters of Chinese text); none for a character whose two bytes make no
// Chinese character in GBK (or that has more than two bytes and is seldom seen).
std::optional<double> LoneCharLog10Odds(char32_t c);
// The same for a letter that is a word by itself, with no letter or mark on either side (for a sign,
// the odds alone).
std::optional<double> WordByItselfLog10Odds(char32_t c);
// The same for the character inside a word, after a letter or mark.
std::optional<double> InWordCharLog10Odds(char32_t c);

// Whether a run of ASCII holds a word: eight letters or more in a row, lower case but the first
// ("Copyright", "Readline"; not "USB", "--strict"). A run a head's end cuts without one may hold one
// further on.
enum class RunWord { Holds, HoldsNone, NotKnown };
constexpr std::size_t kRunWordLetters = 8;

// log10 of (the share of runs of ASCII in European text that are at least `bytes` long and hold a
// word, or hold none) / (that share in Chinese text in GBK), for a run between two characters
// outside ASCII or at an end of the text; 0 for an empty run.
double AsciiRunLog10Odds(std::size_t bytes, RunWord word);

enum class NeighbourPlace {
    BetweenAsciiLetters,  // an ASCII letter on either side
    AmidAscii,            // ASCII on either side (or the text's start before it), not letters both
    BesideNonAscii,       // another character outside ASCII on one side at least
    // A character whose neighbour after it is unknown (a head's end cuts the text there) stands where
    // the one before it puts it: Chinese text begins its lines with Chinese characters, European text
    // seldom with a letter outside ASCII.
    AfterLineStart,   // a line's start or the text's
    AfterOtherAscii,  // ASCII other than a letter
    AfterNonAscii,    // another character outside ASCII
};

// Whether the character is a sign the catalogues show in European text (© « ¿ ×; not £ ± ¥ ½, nor a
// Hebrew ״, whose places say nothing of their own).
bool IsSignEuropeanTextShows(char32_t c);

// What the character is in its UTF-8 reading: European text puts its letters and its signs in
// different places (ö between letters, « and © amid ASCII), while its GBK reading is a Chinese
// character either way. A sign European text never shows stands where any character might.
enum class NeighbourKind { Letter, Sign, Unknown };

// log10 of (the share of the letters, of the signs or of all characters outside ASCII of European
// text that stand in the place) / (the share of the characters outside ASCII of Chinese text in GBK that
// stand there).
double NeighbourLog10Odds(NeighbourPlace place, NeighbourKind kind);
