#pragma once
// Texts between markers (HTML heads, meta tags, page titles), lists of alternatives and
// replacing many subtexts at once. Markers and alternatives are found without regard to the case
// of letters unless a function says otherwise.

#include "core/text/Text.h"

#include <cstdint>
#include <vector>

// The text between the first `head` and the first `tail` after it; empty when either is missing.
// An empty head stands for the start of the text, an empty tail for its end.
Text TextBetween(const Text& text, const Text& head, const Text& tail);

// The position value that says the text was used up.
inline constexpr int64_t kTextUsedUp = -2;

// The next text between `head` and `tail` at or after `position` (1-based; below 1 is the start),
// moving `position` just past the tail. Every "''" in the markers reads as a double quote; when
// nothing is found, a second try drops the double quotes from the markers. When both tries fail,
// `position` becomes kTextUsedUp and every later call gives the empty Text at once.
Text TextBetweenWithPosition(const Text& text, const Text& head, const Text& tail, int64_t& position);

// Every "''" replaced by one double quote.
Text UnescapeQuotes(const Text& text);

// Alternatives separated by "[fg]". anyMode: true when one is found; otherwise true only when all
// are. An empty alternative counts as found in a non-empty text; an empty list gives !anyMode.
bool ContainsAlternatives(const Text& text, const Text& alternatives, bool anyMode);

struct AlternativesOptions {
    bool anyMode = false;
    Text separator;                // empty: "|"
    bool alsoTraditional = false;  // retry a failed alternative in traditional script
    bool ignoreCase = true;
    bool wholeMatch = false;                // the text must equal the alternative
    std::vector<Text>* presplit = nullptr;  // in: the list when non-empty; out: the split list
};

// Tests `text` against alternatives split by a separator; see AlternativesOptions. `matched`
// receives the alternative that passed in anyMode, `position` the position of the last test
// (-1 when absent). True only when at least one non-empty alternative was tested and the mode's
// condition holds.
bool MatchTextAlternatives(const Text& text, const Text& alternatives, const AlternativesOptions& options,
                           Text* matched = nullptr, int64_t* position = nullptr);

// Replaces each item of findList by the item at the same place of replacementList, one item after
// the other on the result of the previous step. Missing replacement items are empty; with
// emptyTakesFirst an empty replacement item takes the first one. count > 0 limits each item's
// replacements. Case is ignored unless caseSensitive.
Text ReplaceMany(const Text& text, const Text& findList, const Text& replacementList,
                 bool caseSensitive = false, bool emptyTakesFirst = false, const Text& separator = Text("|"),
                 int64_t count = 0);
