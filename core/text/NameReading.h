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
//   character too (陆, 漏, 掳): a name of one Chinese character is rarer than a lone sign.
// - An implausible UTF-8 reading (core/text/TextReadingRule.h: scripts mixed in a word, a mark where no
//   letter takes it) is GBK when its GBK reading is GB2312 alone; else UTF-8 when a word holds a run
//   of three living letters or more that a sign breaks off ("Σύστηµα" with a micro sign for μ,
//   "2×Blocklänge"), which GBK bytes outside GB2312 seldom make; else open.
// - A plausible UTF-8 reading whose GBK reading is GB2312 alone is UTF-8 only with evidence of its
//   own: a word of two letters or more of one living language's alphabet (café, час, Người), an
//   ASCII letter in the main name (C'è, Gay-ô), or a sign of Latin-1 beside an ASCII letter or digit
//   (n°, help»). "ҽҩ" (医药) and "ϵͳ" (系统) have none and are left open.
// - A letter alone (в.txt, 3-й, è) reads as one GB2312 character just as well (胁.txt, 3-泄, 猫). It
//   is UTF-8 when the letter is at least as often a word of its own in the translations of sixteen
//   languages as its GBK reading is a character of Chinese text (core/text/OneLetterNameOdds.h): в
//   and 胁, и and 懈; else left open: д is a word too, but 写 is common.
// - A plausible UTF-8 reading made with a letter of the extension blocks (IsRareLetter: "ԔҊ") whose
//   GBK reading is Chinese once traditional characters are taken as their simplified forms (詳見) is
//   left open too, as a GB2312 reading is; a reading of everyday letters (»Ж«, whose GBK reading
//   禄袞芦 is as Chinese) stays UTF-8.
// Whatever is open a folder of GBK names reads as GBK, any other folder as UTF-8. Every choice is
// measured on names of sixteen languages and on Chinese phrases (scripts/gen/name_reading_corpus.py,
// tests/fixtures/text/name-corpus).

#include "core/text/TextReadingRule.h"

#include <string_view>

ByteReading NameReadingOf(std::string_view fsName);
