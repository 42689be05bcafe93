#pragma once
// Pieces of a file's decoded text, shared by the extraction placeholders and the 提取 column:
// between two markers, a line by number, a regular-expression match and characters at a
// position, each post-processed by the text options.

#include "core/regex/ScriptRegex.h"
#include "core/text/Text.h"
#include "naming/convert/TextConversionChoices.h"

#include <cstdint>

// The post-processing of an extracted text: trimming, letter case, width and script (the first
// four steps of ApplyTextConversions), then a cut counted in characters: Left the first `count`,
// Middle `count` from character `start`, Right the last `count`; any other cut type keeps the text.
struct TextOptions {
    SpaceTrim spaces = SpaceTrim::Keep;
    LetterCase letterCase = LetterCase::Keep;
    WidthConversion width = WidthConversion::Keep;
    ScriptConversion script = ScriptConversion::None;
    CutType cutType = CutType::None;
    int64_t start = 0;
    int64_t count = 0;
};

// The options applied to a non-empty text; an empty text stays empty.
Text ApplyTextOptions(const Text& text, const TextOptions& options);

// The text after the first `head` up to the first `tail` after it, each searched line by line
// (an occurrence never spans a line break; ASCII letters folded with ignoreCase); empty when
// either is missing. The piece itself may span lines.
Text ExtractBetweenMarkers(const Text& text, const Text& head, const Text& tail, bool ignoreCase,
                           const TextOptions& options);

// Line `lineNumber` (below 1 reads as 1) without its line break; with skipEmpty an empty line
// gives the next non-empty one, and with spacesAreEmpty a line of half-width and full-width
// spaces counts as empty. Empty when the text ends first.
Text ExtractLineByNumber(const Text& text, int64_t lineNumber, bool skipEmpty, bool spacesAreEmpty,
                         const TextOptions& options);

// Match `matchIndex` (out of range: the first) of `pattern`, or its sub-match `subMatchIndex`
// when the first match has that many. Empty when nothing matches. A pattern that does not compile
// gives the empty text and sets *badPattern when given.
struct RegexExtraction {
    Text pattern;
    bool ignoreCase = false;
    bool multiline = false;
    bool global = false;
    int64_t matchIndex = 0;
    int64_t subMatchIndex = 0;
};
Text ExtractRegexMatch(const Text& text, const RegexExtraction& regex, const TextOptions& options,
                       bool* badPattern = nullptr);

// Middle: `count` characters from character `start`; Right: the last `count`; any other value:
// the first `count`. The cut comes before the conversions of the options (its own cut fields are
// not used).
Text ExtractTextAtPosition(const Text& text, CutType position, int64_t start, int64_t count,
                           const TextOptions& options);

// The most of a file's text that a regular expression sees.
inline constexpr int64_t kRegexTextLimit = 512000;
