#pragma once
// How the bytes of a file name are read: UTF-8, GBK, or left open for the folder to decide.
//
// Names are short, and a name in GBK bytes is often valid UTF-8 as well (医药 in GBK reads "ҽҩ",
// 漏 reads "©"), so a name weighs other evidence than a text does:
// - A UTF-8 reading that holds an emoji is UTF-8. An emoji of four bytes (plane 1) begins F0 90-9F:
//   its GBK reading is a character outside GB2312 (F0 9F, 馃) and then one whose two bytes both lie
//   in 80-BF (榾); Chinese names are not made of those. A character of four bytes in the planes of
//   rare Han (F0 A0-BF) can be two GB2312 characters (皓发 reads "𩷢") and is weighed as a letter.
//   The emoji of three bytes (☹, ✂, with or without the selector FE0F) come from the blocks of
//   signs; no Chinese phrase of the corpus reads as one.
// - A sign of Latin-1 standing alone (½.txt, ©, ° C) is UTF-8, though its bytes read as one GB2312
//   character too (陆, 漏, 掳): a name of one Chinese character is rarer than a lone sign. So is a
//   spacing modifier typed as a sign (˚ alone), whose bytes are no GB2312 character (藲).
// - An implausible UTF-8 reading (core/text/TextReadingRule.h: scripts mixed in a word, a mark where no
//   letter takes it) is GBK when its GBK reading is GB2312 alone; else UTF-8 when it holds a living
//   word (below; Ethiopic spans blocks and reads as mixed) or a word holds a run of three living
//   letters or more that a sign breaks off ("Σύστηµα" with a micro sign for μ, "2×Blocklänge"),
//   which GBK bytes outside GB2312 seldom make, or that a letter of another script breaks off where
//   its GBK reading is of characters names seldom hold ("писáтель" with a Latin á: 锌懈褋), or
//   Chinese words (runs of two Han characters or more) of characters ten times more common in
//   Chinese names than the GBK reading's ("½小時" beside its sign against 陆灏忔檪); else open.
// - A plausible UTF-8 reading whose GBK reading is Chinese (GB2312 characters, or traditional ones
//   taken as their simplified forms: 視訊 as 视讯; Han characters and punctuation, not the kana,
//   Greek, Cyrillic and pinyin of GB2312) is UTF-8 when it is itself of characters Chinese names
//   write and these are ten times more common in Chinese names, on the mean, than the GBK
//   reading's (core/text/ChineseNameChars.h: "PIN 碼：" against PIN 纰硷細, a mix of rare,
//   traditional and simplified characters); else only with evidence of its own:
//   - a word of two letters or more of one living language's alphabet (café, час, Người, שלום,
//     नमस्ते; with the letters Cyrillic adds for Central Asia, of one language's alphabet, in one
//     case or with a capital first: көп, Ҳам, not "һЩ" 一些 or "ҲҪ" 也要), also where ASCII letters
//     touch it (IСвободно, FILTER设为); a word of two letters of two bytes each only where its GBK
//     reading is not ten times likelier a Chinese word (core/text/TwoLetterWordOdds.h: "да" is
//     UTF-8, "лл" 谢谢, "ιι" 喂喂 and "Λρ" 螞蟻, outside GB2312, are not evidence);
//   - a word of ASCII letters and Latin letters of any block (Magɨyi, Achḑar, nº), but for two
//     letters of two bytes outside the living alphabets together whose GBK readings names often
//     hold ("Javaȱʧ" is Java缺失);
//   - an ASCII letter in the main name when every other letter is of the living Latin alphabets and
//     every mark sits on an ASCII letter (C'è, "Voyage à Paris"): letters of other blocks beside
//     ASCII words are no evidence ("EFI ϵͳ" is EFI 系统, "ҕӍ DVD" 視訊 DVD);
//   - a living letter of two bytes against an ASCII letter or digit (Aν), as units and symbols
//     stand, where the letter stands so at least as often as its GBK reading does in Chinese
//     (core/text/LetterBesideAsciiOdds.h): "64λ" is 64位, a character Chinese names write
//     against a number;
//   - a sign of Latin-1 beside an ASCII letter or digit (n°, help»), between two letters or digits of
//     one kind (A×B, 10×11, ۱۰×۱۱, cel·la: such a sign is weighed as a break between the letters,
//     never as what makes the reading implausible), or guillemets around a word (»Ж«); so is a
//     spacing modifier or letterlike symbol against an ASCII letter or digit (˚C, Imgur™; a
//     modifier letter whose bytes are a GB2312 character only where that character is seldom seen
//     in names: "27ʺ" is no 27屎, "10ʱ" is 10时), a
//     superscript digit after a letter (м²), and a no-break space anywhere ("100 %": GBK reads
//     its bytes as 聽, outside GB2312).
//   "ҽҩ" (医药), "ϵͳ" (系统) and "늝{" (電漿) have none and are left open.
// - A letter alone (в.txt, 3-й, è) reads as one GB2312 character just as well (胁.txt, 3-泄, 猫). It
//   is UTF-8 when the letter is at least as often a word of its own in the translations of sixteen
//   languages as its GBK reading is a character of Chinese text (core/text/OneLetterNameOdds.h): в
//   and 胁, и and 懈; else left open: д is a word too, but 写 is common. In a name whose main part
//   holds an ASCII letter, a letter alone is UTF-8 too when it stands alone beside ASCII letters at
//   least as often in the translations of every language as its GBK reading does in Chinese ones
//   (core/text/LoneLetterAmongAsciiOdds.h): "GLib-ի", "A г"; "WinRAR 64λ" is WinRAR 64位.
// Whatever is open a folder that holds a GBK-only name reads as GBK, any other folder as UTF-8.
// Evidence of its own is weak where it rests on one or two characters of two bytes, the bytes of one or
// two GBK characters (a letter or sign alone, one against ASCII, a word of two letters but one ten
// times likelier that word than its GBK reading a Chinese word: "Сд" is 小写, "ó" 贸, "ÿ(&E)"
// 每(&E)), and strong otherwise (an emoji, a living word of three letters or more, a run of living
// letters, a sign between letters or digits of one kind, a no-break space, Chinese in UTF-8 likelier
// than its GBK reading). A folder of GBK names (core/text/FsNameText.h) reads a name whose UTF-8
// reading rests on weak evidence only and whose GBK reading is Chinese as GBK. Every choice is
// measured on names of 53 languages, names with signs between letters, Chinese phrases with and
// without ASCII letters and the names of the Chinese translations in GBK
// (scripts/gen/name_reading_corpus.py, tests/fixtures/text/name-corpus).

#include "core/text/TextReadingRule.h"

#include <string_view>

ByteReading NameReadingOf(std::string_view fsName);

// What a name read as UTF-8 rests on, for its folder to weigh.
enum class Utf8Footing {
    None,  // not read as UTF-8, ASCII, or read so without evidence of its own (its GBK reading is no Chinese)
    Weak,  // weak evidence only, and its GBK reading is Chinese: a folder of GBK names reads it as GBK
    Strong,  // strong evidence: its folder is no folder of GBK names
};

struct WeighedNameReading {
    ByteReading reading = ByteReading::Utf8;
    Utf8Footing footing = Utf8Footing::None;
};

WeighedNameReading WeighNameReading(std::string_view fsName);
