#include "core/regex/ScriptRegex.h"

#include "core/regex/Replacement.h"
#include "core/regex/ScriptPattern.h"
#include "core/text/Utf16Text.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

bool ScriptRegex::Create(const Text& pattern, const RegexFlags& flags)
{
    Release();
    pattern_ = pattern;
    global_ = flags.global;
    Pcre16Options options;
    // Backslash-u escapes, empty classes and unset back references behave as in the script
    // engines; ^ $ and . are rewritten by TranslateScriptPattern.
    options.compileOptions = PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF;
    if (flags.ignoreCase)
        options.compileOptions |= PCRE2_CASELESS;
    compiled_ =
        Pcre16Pattern::Compile(TranslateScriptPattern(TextToUtf16(pattern), flags.multiline), options);
    return compiled_ != nullptr;
}

std::vector<RegexMatch> ScriptRegex::FindAll(std::u16string_view subject) const
{
    std::vector<RegexMatch> found;
    if (!compiled_)
        return found;
    Pcre16Matcher matcher(compiled_);
    size_t start = 0;
    while (start <= subject.size()) {
        std::optional<RegexMatch> match = matcher.Search(subject, start);
        if (!match)
            break;
        start = NextSearchStart(subject, *match);
        found.push_back(std::move(*match));
        if (!global_)
            break;
    }
    return found;
}

int ScriptRegex::Execute(const Text& subject)
{
    lastSubject_ = subject;
    lastSubjectUnits_ = TextToUtf16(subject);
    matches_ = FindAll(lastSubjectUnits_);
    return MatchCount();
}

Text ScriptRegex::Replace(const Text& subject, const Text& replacement) const
{
    if (!compiled_)
        return subject;
    const std::u16string units = TextToUtf16(subject);
    const std::vector<RegexMatch> found = FindAll(units);
    if (found.empty())
        return subject;
    const std::u16string replacementUnits = TextToUtf16(replacement);
    std::u16string out;
    size_t copied = 0;
    for (const RegexMatch& match : found) {
        out.append(units, copied, match.start() - copied);
        AppendReplacement(out, replacementUnits, units, match, ReplacementSyntax::Script, *compiled_);
        copied = match.end();
    }
    out.append(units, copied);
    return Utf16ToText(out);
}

const RegexMatch* ScriptRegex::MatchAt(int i) const
{
    if (i < 1 || i > MatchCount())
        return nullptr;
    return &matches_[static_cast<size_t>(i - 1)];
}

Text ScriptRegex::Units(size_t start, size_t end) const
{
    return Utf16ToText(std::u16string_view(lastSubjectUnits_).substr(start, end - start));
}

Text ScriptRegex::MatchText(int i) const
{
    return MatchTextAt(i, nullptr);
}

Text ScriptRegex::SubMatchText(int i, int j) const
{
    return SubMatchTextAt(i, j, nullptr);
}

int ScriptRegex::FirstMatchSubMatchCount() const
{
    return matches_.empty() ? 0 : static_cast<int>(matches_.front().groups.size()) - 1;
}

Text ScriptRegex::MatchTextAt(int i, int* position) const
{
    const RegexMatch* match = MatchAt(i);
    if (!match)
        return {};
    if (position)
        *position = static_cast<int>(match->start());
    return Units(match->start(), match->end());
}

Text ScriptRegex::SubMatchTextAt(int i, int j, int* position) const
{
    const RegexMatch* match = MatchAt(i);
    if (!match)
        return {};
    if (position)
        *position = static_cast<int>(match->start());
    if (j < 1 || static_cast<size_t>(j) >= match->groups.size() ||
        !match->groups[static_cast<size_t>(j)].matched())
        return {};
    const RegexMatch::Span& span = match->groups[static_cast<size_t>(j)];
    return Units(span.start, span.end);
}

void ScriptRegex::Release()
{
    pattern_.clear();
    compiled_.reset();
    matches_.clear();
    lastSubject_.clear();
    lastSubjectUnits_.clear();
}
