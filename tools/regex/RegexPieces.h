#pragma once
// What the regular-expression assistant's tests and batch runs share: the options of its check
// boxes, the splitting of an expression box into several expressions, the line-end correction
// and the copy format of a match.

#include "core/regex/EngineRegex.h"
#include "core/text/Text.h"

#include <vector>

struct RegexRunOptions {
    bool ignoreCase = false;
    bool multiline = false;
    bool singleLine = false;
    bool extended = false;
    bool replaceAll = false;
    bool fixLineEnds = false;  // lone CR and lone LF become CR LF before a run

    EngineRegexFlags Flags() const;
};

// "<#zk#>": the separator of several expressions in one box.
Text PatternSeparator();

// The pieces of an expression box, empty ones kept so that positions pair up.
std::vector<Text> SplitPatterns(const Text& box);

// Removes every "|" at the end: an expression never ends in an empty alternative.
void StripTrailingBars(Text& pattern);

// The text with every lone CR and every lone LF made CR LF.
Text FixLineEnds(const Text& text);

// The sample as a run sees it: line ends corrected when asked.
Text PrepareSample(const Text& text, const RegexRunOptions& options);

// One line in the copy format, whose "##" the caller has already made "#-1": from the highest
// group down, "#g" becomes group g, then "#0" the match, then "#-1" the number. Going from the
// highest down lets "#12" be replaced before "#1" could take its first two characters.
Text FormatMatchLine(const Text& format, const Text& number, const Text& match,
                     const std::vector<Text>& groups);

// The format with every "##" read as "#-1".
Text NumberTokenFormat(const Text& format);
