#pragma once
// A thin owner of PCRE2's 16-bit library: a compiled pattern that can be shared read-only between
// objects and threads, and a matcher that owns its match data. Subjects and positions are UTF-16
// code units.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

// One match: the span of the whole match and of each group (group 0 is the whole match); a group
// that took no part has start npos.
struct RegexMatch {
    static constexpr size_t npos = static_cast<size_t>(-1);
    struct Span {
        size_t start = npos;
        size_t end = npos;
        bool matched() const { return start != npos; }
    };
    std::vector<Span> groups;

    size_t start() const { return groups[0].start; }
    size_t end() const { return groups[0].end; }
};

struct Pcre16Options {
    uint32_t compileOptions = 0;  // PCRE2_* compile options; PCRE2_UTF is always added
    uint32_t newline = 0;         // a PCRE2_NEWLINE_* value; 0 keeps the library's default
};

class Pcre16Pattern {
public:
    ~Pcre16Pattern();
    Pcre16Pattern(const Pcre16Pattern&) = delete;
    Pcre16Pattern& operator=(const Pcre16Pattern&) = delete;

    // The compiled pattern, or nothing with `error` set when it does not compile.
    static std::shared_ptr<const Pcre16Pattern> Compile(std::u16string_view pattern,
                                                        const Pcre16Options& options,
                                                        std::string* error = nullptr);

    int CaptureCount() const { return captureCount_; }
    // The number of a named group, or nothing.
    std::optional<int> GroupNumber(std::u16string_view name) const;

private:
    friend class Pcre16Matcher;
    explicit Pcre16Pattern(pcre2_real_code_16* code);
    pcre2_real_code_16* code_;
    int captureCount_ = 0;
};

// Searches with one pattern; owns the match data, so one matcher belongs to one thread.
class Pcre16Matcher {
public:
    explicit Pcre16Matcher(std::shared_ptr<const Pcre16Pattern> pattern);
    ~Pcre16Matcher();
    Pcre16Matcher(const Pcre16Matcher&) = delete;
    Pcre16Matcher& operator=(const Pcre16Matcher&) = delete;

    // The first match at or after `start`. Nothing when there is none, and also when the library
    // gives up (match limits): callers treat both as "no match". The subject must be valid UTF-16
    // (what the Text conversions give) and `start` must not split a surrogate pair.
    std::optional<RegexMatch> Search(std::u16string_view subject, size_t start);
    // Whether the last Search found nothing because the library gave up (a match, depth or heap
    // limit): a pattern that backtracks without end is cut off instead of freezing its caller.
    bool GaveUp() const { return gaveUp_; }

private:
    std::shared_ptr<const Pcre16Pattern> pattern_;
    pcre2_real_match_data_16* data_;
    bool gaveUp_ = false;
};

// The next search start after a match that ended at `end`: one unit further after an empty match
// (stepping over a whole surrogate pair), else `end`.
size_t NextSearchStart(std::u16string_view subject, const RegexMatch& match);
