#include "tools/regex/RegexTests.h"

#include <algorithm>

ExtractionSet::ExtractionSet(const Text& patternBox, const RegexRunOptions& options)
{
    for (Text piece : SplitPatterns(patternBox)) {
        StripTrailingBars(piece);
        if (piece.empty())
            continue;
        expressions_.emplace_back().Compile(piece, options.Flags());
    }
}

ExtractOutcome RunExtractTest(const Text& patternBox, const Text& sample, const RegexRunOptions& options)
{
    ExtractOutcome outcome;
    ExtractionSet set(patternBox, options);
    const Text text = PrepareSample(sample, options);
    for (EngineRegex& regex : set.expressions()) {
        outcome.anyExpression = true;
        const int count = regex.MatchAll(text);
        outcome.limitReached = outcome.limitReached || regex.LimitReached();
        outcome.total += count;
        const int groups = regex.FirstMatchGroupCount();
        outcome.lastGroupCount = groups;
        outcome.widestGroupCount = std::max(outcome.widestGroupCount, groups);
        for (int j = 1; j <= count; ++j) {
            ExtractRow row{j, regex.MatchTextAt(j), {}};
            for (int k = 1; k <= groups; ++k)
                row.groups.push_back(regex.GroupTextAt(j, k));
            outcome.rows.push_back(std::move(row));
        }
    }
    return outcome;
}

ReplacementChain::ReplacementChain(const Text& patternBox, const Text& replacementBox,
                                   const RegexRunOptions& options)
{
    const std::vector<Text> patterns = SplitPatterns(patternBox);
    const std::vector<Text> replacements = SplitPatterns(replacementBox);
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i].empty())
            continue;
        Pair& pair = pairs_.emplace_back();
        pair.regex.Compile(patterns[i], options.Flags());
        pair.replacement = i < replacements.size() ? replacements[i] : Text();
    }
}

Text ReplacementChain::Apply(const Text& text, bool* limitReached) const
{
    Text current = text;
    bool limit = false;
    for (const Pair& pair : pairs_) {
        current = pair.regex.Replace(current, pair.replacement);
        limit = limit || pair.regex.LimitReached();
    }
    if (limitReached)
        *limitReached = limit;
    return current;
}

ReplaceOutcome RunReplaceTest(const Text& patternBox, const Text& replacementBox, const Text& sample,
                              const RegexRunOptions& options)
{
    ReplaceOutcome outcome;
    const ReplacementChain chain(patternBox, replacementBox, options);
    outcome.text = chain.Apply(PrepareSample(sample, options), &outcome.limitReached);
    return outcome;
}
