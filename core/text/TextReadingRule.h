#pragma once
// The rule by which a file text's bytes without a byte-order mark are read. File names have a rule
// of their own (core/text/NameReading.h) that starts from the same plausibility test.
//
// Bytes that are valid UTF-8 are UTF-8, unless their reading as UTF-8 is implausible (scripts
// mixed within a word, a combining mark or a symbol where letters belong: 未知 in GBK reads
// "δ֪", 一台 "һ̨", 目录 "Ŀ¼", 楼 a lone "¥") while their reading as GBK is plausible (GB2312
// characters only): then they are GBK. Bytes that are not UTF-8 are GBK when they are valid
// GB18030. What the rule leaves open:
// - an implausible UTF-8 reading whose GBK reading is valid but not GB2312 alone, unless, for a
//   text, the odds below say European a thousand to one (a licence's "Â§" amid English);
// - a text of one or two characters besides white space, whatever its GBK reading, unless that
//   reading is Chinese and the UTF-8 one implausible (谢谢 reads "лл", 位 "λ", 脌 "À": nothing
//   tells them);
// - for a text whose GBK reading is plausible too (traditional characters taken as their simplified
//   forms), one that is not likely enough European: the odds (LoneCharOdds.h, measured on
//   Debian's translation catalogues) of its characters, each where it stands (inside a word,
//   beginning one, or a letter that is a word by itself; between ASCII letters, amid ASCII or
//   beside another character outside ASCII: Chinese characters come in runs), each character
//   counted once however often it comes, and of the runs of ASCII around them (how long, and
//   whether they hold a long word of prose: the ASCII of Chinese text is names, options and
//   abbreviations, seldom "Copyright") must be a thousand to one, or, for a text holding a word of
//   two letters or more of its own, at least even (ten to one for a word of ASCII letters and one
//   letter more at its end, as GBK makes one where a Chinese character follows an English word).
//   н begins many words and 薪 is rare, so "%s: н" is UTF-8; д begins many too, but 写 is common:
//   "%s: д" stays open; © alone is weak evidence, © in a line of ASCII strong; "Höhe" is a word,
//   and "%qDû" (%qD没) and "ëë" (毛毛) are words too, but û and ë seldom follow a letter while 没
//   and 毛 are everyday Chinese; λ is a word by itself in no language while 位 is everyday Chinese,
//   so "1 λ" (1 位) stays open however often it comes. A sign the catalogues never hold (£ ± ¥ ½)
//   weighs nothing either way.
// A whole text's end is its end, as its start is: a sign last of all stands where it stands; a
// letter last of all may be what is left of a word ("USBĩ" is USB末), as in a head. A head (the first
// bytes of a longer file, as a previewer reads) may end inside a word or a run of Chinese
// characters: its last character is placed by what stands before it alone (Chinese text begins its
// lines with Chinese characters, European text seldom with a letter outside ASCII), and not at all
// after an ASCII letter.
// A text left open is read as UTF-8 by the readers (the text reader shows it as plain text), and
// refused by whatever would rewrite it. Every choice
// was checked on translations (Debian's locale files) and phrase tables:
// tests/fixtures/text/reading-corpus (and its held-out tables); the odds of lone characters come
// from other catalogues, so that the corpus checks them rather than shapes them.

#include <optional>
#include <string_view>

enum class ByteReading {
    Utf8,     // UTF-8; pure ASCII too
    Gbk,      // GBK (GB18030)
    Open,     // valid UTF-8 that may as well be GBK: see above
    Neither,  // neither UTF-8 nor GB18030
};

enum class ReadingSubject {
    Name,
    Text,      // a whole text: its end is the end
    TextHead,  // the first bytes of a longer text: its end may cut a word or a run of characters
};

ByteReading ReadingOf(std::string_view bytes, ReadingSubject subject);

// The test inside the rule: whether valid UTF-8 reads implausibly as UTF-8 (see above).
bool Utf8ReadsImplausibly(std::string_view utf8);
// Whether every character outside ASCII of the bytes, read as GBK, is Chinese: of GB2312 once
// traditional characters are taken as their simplified forms (視訊 weighs as 视讯 does), or one of
// GBK's vertical and small forms of punctuation (︰, which traditional text writes for a colon).
bool GbkReadsAsChinese(std::string_view bytes);
// Whether the bytes hold at most two characters besides white space read either way: a text no
// reading may convert on a guess.
bool IsOneOrTwoCharacters(std::string_view bytes);

// For a text whose odds the rule weighs (both readings plausible, more than two characters), log10
// of how far its odds lie above those it must reach to be read as UTF-8 (negative: below, open);
// none for any other. The held-out measurement reports the margins of GBK and UTF-8 texts.
std::optional<double> WeighedUtf8Margin(std::string_view bytes, ReadingSubject subject);
