#pragma once
// The text reader's pages: a decoded text cut into pages of a fixed number of characters (a
// double-byte character and a CR LF pair each count as one), and what one page shows.

#include "core/text/Text.h"

#include <cstdint>
#include <optional>

// The number of pages: characters ÷ page size + 1, so a text of exactly k pages' worth has an
// empty last page; at least 1.
int64_t TextPageCount(int64_t characterCount, int64_t blockSize);

// The 1-based page kept after paginating: the current one while it exists, else 1.
int64_t KeepPageInRange(int64_t currentPage, int64_t pageCount);

// Replaces CR LF CR LF by CR LF in three passes: a run of up to eight line breaks becomes one.
Text CollapseBlankLines(Text text);

struct PageView {
    bool ignoreBlankLines = false;
    int conversion = 0;  // index of 组合框转码: 0 none, 1 to 6 the script and code-page changes
};

// The text of a 1-based page, blank lines collapsed and converted as the view asks.
Text TextPage(const Text& text, int64_t page, int64_t blockSize, const PageView& view);

// The caption of the reader: "文本阅览器 - name(label) - N 个字符", or the invitation to choose a
// file when the name is empty.
Text TextReaderCaption(const Text& fileName, const Text& encodingLabel, int64_t characterCount);
// The caption for a file that could not be read: "文本阅览器 - name - 无法读取（reason）".
Text UnreadableTextCaption(const Text& fileName, const Text& reason);

// "a:b" as the page box and the font box show it.
Text NumberPairText(int64_t left, int64_t right);

// The two numbers of "a:b" (split at the first ":"; each number read as far as it has digits,
// no digits reading as 0); nothing when the text has no ":".
struct NumberPair {
    int64_t left = 0;
    int64_t right = 0;
};
std::optional<NumberPair> ParseNumberPair(const Text& text);

// The integer value of a typed number (leading digits; none gives 0).
int64_t LeadingNumber(const Text& text);
