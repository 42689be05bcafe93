#pragma once
// The assistant's two tests on a sample text: the extraction lists every match of each
// expression with its groups, the replacement applies each expression with its replacement to
// the result of the one before.

#include "tools/regex/RegexPieces.h"

#include <vector>

struct ExtractRow {
    int number = 0;  // from 1 within its expression
    Text match;
    std::vector<Text> groups;  // the expression's group count of them
};

struct ExtractOutcome {
    std::vector<ExtractRow> rows;  // the rows of all expressions, one after the other
    int total = 0;                 // matches of all expressions
    int lastGroupCount = 0;        // of the first match of the last expression compiled
    int widestGroupCount = 0;      // the most groups any expression gave
    bool anyExpression = false;    // some piece was left after stripping
    bool limitReached = false;     // some expression was cut off by the engine's match limit
};

// The expressions of the box (split at "<#zk#>", trailing bars stripped, empty ones skipped) on
// the sample as the options prepare it.
ExtractOutcome RunExtractTest(const Text& patternBox, const Text& sample, const RegexRunOptions& options);

// Compiled pairs of match and replacement expressions: the n-th match piece with the n-th
// replacement piece, a missing replacement empty, surplus ones ignored, empty match pieces
// skipped.
class ReplacementChain {
public:
    ReplacementChain(const Text& patternBox, const Text& replacementBox, const RegexRunOptions& options);

    // Each pair in order on the result of the one before. limitReached (when given) tells whether
    // an expression was cut off by the engine's match limit.
    Text Apply(const Text& text, bool* limitReached = nullptr) const;

private:
    struct Pair {
        EngineRegex regex;
        Text replacement;
    };
    std::vector<Pair> pairs_;
};

struct ReplaceOutcome {
    Text text;
    bool limitReached = false;
};

ReplaceOutcome RunReplaceTest(const Text& patternBox, const Text& replacementBox, const Text& sample,
                              const RegexRunOptions& options);

// The expressions of an extraction, compiled once for a batch run.
class ExtractionSet {
public:
    ExtractionSet(const Text& patternBox, const RegexRunOptions& options);
    std::vector<EngineRegex>& expressions() { return expressions_; }

private:
    std::vector<EngineRegex> expressions_;
};
