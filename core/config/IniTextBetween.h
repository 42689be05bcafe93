#pragma once
// Finding the text between two markers, as the configuration listings use it.

#include "core/text/Text.h"

#include <cstdint>

// The text between `head` and `tail`, searched ignoring the case of A-Z and only at character
// boundaries. `start` counts bytes from 1.
// - Unless keepQuotes, each '' in head and tail stands for a double quote.
// - An empty head means "from the start position" (reverse: from the start of the text), an
//   empty tail "up to the end of the text" (reverse with a start above 0: up to start).
// - Forward: the first head at or after start, then the first tail after it; skipAfterHead bytes
//   after the head and trimBeforeTail bytes before the tail are left out; start becomes the
//   position after the tail.
// - Reverse: the last tail that begins before start (anywhere when start is not above 0), then
//   the last head that ends before that tail; start becomes the position of the head.
// - When nothing is found, the search is made once more with the double quotes removed from
//   head and tail; when that fails too the result is empty and start is unchanged.
Text IniTextBetween(const Text& text, const Text& head, const Text& tail, std::int64_t& start,
                    bool reverse = false, int skipAfterHead = 0, int trimBeforeTail = 0,
                    bool keepQuotes = false);

// Replaces every two apostrophes '' by one double quote.
Text DoubledApostrophesToQuote(const Text& text);
