#include "core/regex/EngineRegex.h"

#include "core/regex/Replacement.h"
#include "core/text/Utf16Text.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <string>

int EngineRegex::OptionValue(const EngineRegexFlags& flags)
{
    return (flags.singleLine ? 1 : 0) + (flags.multiline ? 2 : 0) + (flags.global ? 4 : 0) +
           (flags.ignoreCase ? 8 : 0) + (flags.rightToLeft ? 16 : 0) + (flags.extended ? 32 : 0);
}

bool EngineRegex::Compile(const Text& pattern, const EngineRegexFlags& flags)
{
    pattern_ = pattern;
    flags_ = flags;
    compiled_.reset();
    searchActive_ = false;
    // PCRE2 matches only from left to right; rather than search in another way than asked, the
    // compile fails.
    if (flags.rightToLeft)
        return false;
    Pcre16Options options;
    options.newline = PCRE2_NEWLINE_ANYCRLF;
    if (flags.ignoreCase)
        options.compileOptions |= PCRE2_CASELESS;
    if (flags.multiline)
        options.compileOptions |= PCRE2_MULTILINE;
    if (flags.singleLine)
        options.compileOptions |= PCRE2_DOTALL;
    if (flags.extended)
        options.compileOptions |= PCRE2_EXTENDED;
    compiled_ = Pcre16Pattern::Compile(TextToUtf16(pattern), options);
    return compiled_ != nullptr;
}

int EngineRegex::MatchAll(const Text& text)
{
    matches_.clear();
    matchSubject_.clear();
    limitReached_ = false;
    if (!compiled_)
        return 0;
    matchSubject_ = TextToUtf16(text);
    Pcre16Matcher matcher(compiled_);
    size_t start = 0;
    for (;;) {
        std::optional<RegexMatch> match = matcher.Search(matchSubject_, start);
        limitReached_ = matcher.GaveUp();
        if (!match || match->end() <= start)
            break;
        start = match->end();
        matches_.push_back(std::move(*match));
    }
    return MatchCount();
}

Text EngineRegex::FirstMatch(const Text& text, int group, int start)
{
    searchSubject_ = TextToUtf16(text);
    searchNext_ = start < 0 ? 0 : static_cast<size_t>(start);
    searchActive_ = true;
    return ResumeSearch(group);
}

Text EngineRegex::NextMatch(int group)
{
    return ResumeSearch(group);
}

Text EngineRegex::ResumeSearch(int group)
{
    if (!compiled_ || !searchActive_ || searchNext_ > searchSubject_.size())
        return {};
    Pcre16Matcher matcher(compiled_);
    std::optional<RegexMatch> match = matcher.Search(searchSubject_, searchNext_);
    if (!match) {
        searchActive_ = false;
        return {};
    }
    searchNext_ = NextSearchStart(searchSubject_, *match);
    const size_t g = group <= 0 ? 0 : static_cast<size_t>(group);
    if (g >= match->groups.size() || !match->groups[g].matched())
        return {};
    const RegexMatch::Span& span = match->groups[g];
    return Utf16ToText(std::u16string_view(searchSubject_).substr(span.start, span.end - span.start));
}

Text EngineRegex::Replace(const Text& text, const Text& replacement, std::optional<int> count) const
{
    limitReached_ = false;
    if (!compiled_)
        return text;
    const int limit = count ? *count : (flags_.replaceAll ? -1 : 1);
    if (limit == 0)
        return text;
    const std::u16string units = TextToUtf16(text);
    const std::u16string replacementUnits = TextToUtf16(replacement);
    Pcre16Matcher matcher(compiled_);
    std::u16string out;
    size_t copied = 0;
    size_t start = 0;
    int done = 0;
    while (start <= units.size() && (limit < 0 || done < limit)) {
        std::optional<RegexMatch> match = matcher.Search(units, start);
        if (!match) {
            limitReached_ = matcher.GaveUp();
            break;
        }
        out.append(units, copied, match->start() - copied);
        AppendReplacement(out, replacementUnits, units, *match, ReplacementSyntax::Engine, *compiled_);
        copied = match->end();
        start = NextSearchStart(units, *match);
        ++done;
    }
    if (done == 0)
        return text;
    out.append(units, copied);
    return Utf16ToText(out);
}

Text EngineRegex::OutOfRange(int i) const
{
    return "匹配索引超出范围。匹配总数："_t + Text::FromBytes(std::to_string(MatchCount())) +
           "，当前匹配索引："_t + Text::FromBytes(std::to_string(i));
}

Text EngineRegex::MatchTextAt(int i, int* start, int* end) const
{
    return GroupTextAt(i, 0, start, end);
}

Text EngineRegex::GroupTextAt(int i, int j, int* start, int* end) const
{
    if (i < 1 || i > MatchCount())
        return OutOfRange(i);
    const RegexMatch& match = matches_[static_cast<size_t>(i - 1)];
    if (start)
        *start = static_cast<int>(match.start());
    if (end)
        *end = static_cast<int>(match.end());
    if (j < 0 || static_cast<size_t>(j) >= match.groups.size() ||
        !match.groups[static_cast<size_t>(j)].matched())
        return {};
    const RegexMatch::Span& span = match.groups[static_cast<size_t>(j)];
    return Utf16ToText(std::u16string_view(matchSubject_).substr(span.start, span.end - span.start));
}

int EngineRegex::FirstMatchGroupCount() const
{
    return matches_.empty() ? 0 : static_cast<int>(matches_.front().groups.size()) - 1;
}

EngineRegex EngineRegex::Clone() const
{
    return *this;
}
