#pragma once
// What one character is to the question whether a byte string reads plausibly as UTF-8.
//
// GBK bytes that happen to be valid UTF-8 read as characters from all over the two-byte range:
// Latin, Greek, Cyrillic, Armenian and Hebrew letters, combining marks and modifier letters, next
// to one another (未知 reads "δ֪", 一台 "һ̨", 目录 "Ŀ¼", 楼 "¥"). Real text keeps to one script
// per word and puts marks on letters of scripts that use them. The classes here are coarse on
// purpose: only what tells those two apart is distinguished.

#include <cstdint>

enum class CharKind : std::uint8_t {
    Separator,    // ASCII other than letters, spaces and punctuation of any script: ends a word
    AsciiLetter,  // A-Z, a-z: fits any script's word
    Letter,       // a letter of `script`
    Mark,         // a combining mark; `script` 0 for the marks Latin, Greek and Cyrillic share
    Symbol,       // a sign that stands beside digits and words, not inside a word
    Unlikely,     // C1 controls, private use, unassigned code points: not in real names or texts
};

struct CharCategory {
    CharKind kind = CharKind::Separator;
    std::uint16_t script = 0;
};

// The scripts told apart; a script not named here is its code point's 128-character block.
namespace script {
inline constexpr std::uint16_t kLatin = 1;
inline constexpr std::uint16_t kGreek = 2;
inline constexpr std::uint16_t kCyrillic = 3;
inline constexpr std::uint16_t kArmenian = 4;
inline constexpr std::uint16_t kHebrew = 5;
inline constexpr std::uint16_t kArabic = 6;
inline constexpr std::uint16_t kSyriac = 7;
inline constexpr std::uint16_t kThaana = 8;
inline constexpr std::uint16_t kNko = 9;
inline constexpr std::uint16_t kCjk = 10;      // Han, kana, Hangul
inline constexpr std::uint16_t kRareHan = 11;  // Han outside the unified block (extension A and beyond)
inline constexpr std::uint16_t kOtherBlocks = 16;
}  // namespace script

CharCategory ClassifyChar(char32_t c);

// Whether a combining mark sits plausibly on a letter of the base's script.
bool MarkFitsBase(char32_t mark, const CharCategory& markCategory, const CharCategory& base);

// Letters that the languages written on computers every day use: ASCII, Latin-1, the Cyrillic of
// Russian, Ukrainian and the other Slavic languages, modern Greek, Han, kana and Hangul.
bool IsEverydayLetter(char32_t c);
// Letters of the extension blocks (Latin Extended-B and IPA, archaic Greek and Coptic, the Cyrillic
// of other languages, rare Han): real, but few words are made of them.
bool IsRareLetter(char32_t c);
