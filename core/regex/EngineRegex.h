#pragma once
// The regular-expression class of the regular-expression assistant: Perl-style patterns with
// named groups, the engine's flags, start and end positions of matches, a stored match list and
// a resumable search. Runs on PCRE2 (16-bit); positions are 0-based UTF-16 code units, an end is
// the position just after the match. Replacement syntax: $1, ${1}, ${name}, $0 and $& (the
// match), $` and $' (before and after it), $$.
//
// Match indexes are 1-based. A pattern that does not compile makes Compile return false, and the
// other operations then find nothing.

#include "core/regex/Pcre16.h"
#include "core/regex/WildcardPattern.h"
#include "core/text/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct EngineRegexFlags {
    bool ignoreCase = true;
    bool multiline = true;     // ^ and $ at every line start and end (CR, LF or CR LF)
    bool replaceAll = true;    // Replace without a count replaces every match, else the first
    bool singleLine = false;   // "." also matches CR and LF
    bool global = false;       // kept for the option set; searches always go on from the last match
    bool extended = false;     // white space and # comments in the pattern are ignored
    bool rightToLeft = false;  // not available on this engine: Compile fails
};

class EngineRegex {
public:
    static Text WildcardToPattern(const Text& wildcard) { return ::WildcardToPattern(wildcard); }
    static Text EscapeAll(const Text& text) { return ::EscapeAll(text); }
    static Text EscapeNoBar(const Text& text) { return ::EscapeNoBar(text); }
    static Text EscapeNoParens(const Text& text) { return ::EscapeNoParens(text); }

    // The sum of the engine's option values for the flags (ignore case 8, multiline 2,
    // single line 1, global 4, extended 32, right to left 16).
    static int OptionValue(const EngineRegexFlags& flags);

    bool Compile(const Text& pattern, const EngineRegexFlags& flags = {});

    // Stores the matches found one after another from the start of the text, each search starting
    // where the previous match ended; stops at a search that finds nothing or an empty match where
    // it started. Returns MatchCount.
    int MatchAll(const Text& text);

    // The match from `start` (UTF-16 units), or its group when group > 0; empty when nothing
    // matches or the group does not exist. Stored matches are not touched.
    Text FirstMatch(const Text& text, int group = 0, int start = 0);
    // Goes on after the last FirstMatch or NextMatch.
    Text NextMatch(int group = 0);

    Text GetPattern() const { return pattern_; }

    // The text with matches replaced: `count` of them when given (-1 all), else all when
    // replaceAll was set at Compile, else the first.
    Text Replace(const Text& text, const Text& replacement, std::optional<int> count = std::nullopt) const;

    // Whether the last MatchAll or Replace stopped early because the engine gave up on a search
    // (see Pcre16Matcher::GaveUp); the matches or replacements before it stand.
    bool LimitReached() const { return limitReached_; }

    int MatchCount() const { return static_cast<int>(matches_.size()); }
    Text MatchTextAt(int i, int* start = nullptr, int* end = nullptr) const;
    // Group j of match i (empty when it has none); start and end are those of the whole match i.
    Text GroupTextAt(int i, int j, int* start = nullptr, int* end = nullptr) const;
    int FirstMatchGroupCount() const;

    EngineRegex Clone() const;

private:
    Text ResumeSearch(int group);
    Text OutOfRange(int i) const;

    Text pattern_;
    EngineRegexFlags flags_;
    std::shared_ptr<const Pcre16Pattern> compiled_;
    std::vector<RegexMatch> matches_;
    std::u16string matchSubject_;  // the text of the stored matches
    // The subject and the next start of the resumable search.
    std::u16string searchSubject_;
    size_t searchNext_ = 0;
    bool searchActive_ = false;
    mutable bool limitReached_ = false;
};
