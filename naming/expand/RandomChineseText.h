#pragma once
// Random texts of the random placeholders. Every draw comes from the program's one generator
// (RandomBelow), seeded once, so draws in the same clock tick still differ.

#include "core/text/Text.h"

#include <cstdint>

// A uniformly drawn integer in [low, high] (high below low gives low).
int64_t RandomBetween(int64_t low, int64_t high);

// `count` characters (8 when count <= 0) each:
Text RandomDigits(int64_t count, bool fullWidth);                   // 0-9
Text RandomLetters(int64_t count, int letterCase, bool fullWidth);  // 1 a-z, 0 mixed, other A-Z
Text RandomChineseNumerals(int64_t count, bool traditional);        // 零一二… or 零壹贰…

// type 0 the 498 most used characters, 1 the 2500 常用字, 2 the 1000 次常用字, 3 both lists,
// 4 the 400 surnames; 5 GB2312 characters from the byte range set by range1 and range2 (each
// 9..80, else 38); 6 and any other value the characters of `charset` (empty: empty text).
// With traditional the result is written in traditional characters.
Text RandomChineseText(int64_t count, int64_t type, int64_t range1, int64_t range2, const Text& charset,
                       bool traditional);
