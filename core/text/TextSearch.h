#pragma once
// The basic text search and replace that the other text services build on.
//
// Positions count bytes from 1; -1 means not found. A search matches only at a character boundary:
// scanning moves from character to character as CharLengthAt steps. Ignoring case folds only the
// single-byte letters A-Z and a-z; every other byte, and every byte inside a multi-byte character,
// compares exactly.

#include "core/text/Text.h"

#include <cstdint>
#include <string_view>

// The position of `what` in `text` at or after `start` (below 1: the start of the text), or -1.
// Boundaries are counted from `start`. An empty `what` gives 1 whenever some text remains from
// `start` on.
int64_t FindTextFrom(const Text& text, const Text& what, int64_t start = 1, bool ignoreCase = false);

// The last match of `what` at a character boundary, or -1.
int64_t FindTextBackward(const Text& text, const Text& what, bool ignoreCase = false);

// `text` with the non-overlapping occurrences of `find`, from the start on, replaced; at most
// `count` of them when count > 0, all when count <= 0. An empty `find` or text changes nothing.
Text ReplaceText(const Text& text, const Text& find, const Text& replacement, int64_t count = 0,
                 bool caseSensitive = true);

// True when the two texts are equal with single-byte letters compared without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

namespace text_search {

// The 0-based offset of the first match at or after `from` (boundaries counted from `from`), or
// npos. The building block of the functions above, for callers that work on byte offsets.
size_t FindAtBoundary(std::string_view text, std::string_view what, size_t from, bool ignoreCase);

}  // namespace text_search
