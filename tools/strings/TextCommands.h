#pragma once
// The string converter's word, number and look-up commands on the program's text.

#include "core/text/Text.h"

#include <cstdint>

// One blank between a lower-case letter and the capital after it: "getFileName" gives
// "get File Name"; a run of capitals gets no blank inside ("aBC" gives "a BC").
Text SpaceOutCamelCaseWords(const Text& text);
// Every character that has a pinyin reading replaced by it, first letter capital; the pieces are
// joined without separators.
Text CharactersToPinyin(const Text& text);
// A "," before every group of three digits left of the decimal point; a text that holds anything
// but digits, one point and a leading minus is returned as it is. "-1234.5" gives "-1,234.5".
Text WithThousandsSeparators(const Text& numberText);
// The line's number (the text-to-number rule: 0 when there is none) with thousands separators.
Text NumberLineWithSeparators(const Text& line);
// The byte count as the 字节数 message shows it: "1,536(1.5 KB)".
Text ByteCountMessage(int64_t bytes);

// The non-overlapping occurrences of `what`, counted line by line; the lines when `what` is
// CR LF; 0 for an empty `what`.
int64_t CountOccurrences(const Text& text, const Text& what, bool ignoreCase);
