#pragma once
// The regular-expression class of the filters, rename rules, file-operation columns and link
// extraction, with the script engines' pattern syntax, flags (IgnoreCase, Multiline, Global) and
// replacement syntax. Runs on PCRE2 (16-bit); positions are 0-based UTF-16 code units of the
// subject, so a Chinese character counts one.
//
// Match indexes i and sub-match indexes j are 1-based. An index out of range gives the empty
// Text. A pattern that does not compile makes Create return false; the object then finds nothing
// and Replace returns the subject unchanged.
//
// An object belongs to one thread at a time; copies share the compiled pattern (read-only).

#include "core/regex/Pcre16.h"
#include "core/regex/WildcardPattern.h"
#include "core/text/Text.h"

#include <memory>
#include <string>
#include <vector>

// The script engines' IgnoreCase, Multiline and Global.
struct RegexFlags {
    bool ignoreCase = true;
    bool multiline = true;
    bool global = true;
};

class ScriptRegex {
public:
    static Text WildcardToPattern(const Text& wildcard) { return ::WildcardToPattern(wildcard); }
    static Text EscapeAll(const Text& text) { return ::EscapeAll(text); }
    static Text EscapeNoBar(const Text& text) { return ::EscapeNoBar(text); }
    static Text EscapeNoParens(const Text& text) { return ::EscapeNoParens(text); }

    // Compiles the pattern with the flags; false when it does not compile.
    bool Create(const Text& pattern, const RegexFlags& flags = {});

    // Runs the expression over the subject (all matches when global, else at most one), keeps the
    // matches and the subject, and returns MatchCount.
    int Execute(const Text& subject);

    Text GetPattern() const { return pattern_; }

    // The subject with every match (the first only unless global) replaced; stored matches stay.
    Text Replace(const Text& subject, const Text& replacement) const;

    int MatchCount() const { return static_cast<int>(matches_.size()); }
    Text MatchText(int i) const;
    Text SubMatchText(int i, int j) const;
    // The number of sub-matches (groups) of the first match; 0 when there is no match.
    int FirstMatchSubMatchCount() const;
    // Match i; its position (0-based, UTF-16 units) into *position when position is given.
    Text MatchTextAt(int i, int* position) const;
    // Sub-match j of match i; the position of match i (not of the sub-match) into *position.
    Text SubMatchTextAt(int i, int j, int* position) const;

    // Forgets the expression, the matches and the subject.
    void Release();
    // A new object that shares the compiled expression and holds copies of the matches.
    ScriptRegex Clone() const { return *this; }

    bool IsCompiled() const { return compiled_ != nullptr; }

private:
    std::vector<RegexMatch> FindAll(std::u16string_view subject) const;
    const RegexMatch* MatchAt(int i) const;
    Text Units(size_t start, size_t end) const;

    Text pattern_;
    bool global_ = true;
    std::shared_ptr<const Pcre16Pattern> compiled_;
    std::vector<RegexMatch> matches_;
    Text lastSubject_;
    std::u16string lastSubjectUnits_;
};
