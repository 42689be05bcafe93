#include "core/regex/Replacement.h"

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

void AppendGroup(std::u16string& out, std::u16string_view subject, const RegexMatch& match, size_t group)
{
    const RegexMatch::Span& span = match.groups[group];
    if (span.matched())
        out += subject.substr(span.start, span.end - span.start);
}

// Reads $n or $nn at replacement[i] (just after the "$"); returns the digits used, 0 when none.
size_t GroupDigits(std::u16string_view replacement, size_t i, size_t groupCount, bool allowZero,
                   size_t& group)
{
    if (i >= replacement.size() || !IsDigit(replacement[i]))
        return 0;
    const size_t one = replacement[i] - u'0';
    if (i + 1 < replacement.size() && IsDigit(replacement[i + 1])) {
        const size_t two = one * 10 + (replacement[i + 1] - u'0');
        if (two >= 1 && two < groupCount) {
            group = two;
            return 2;
        }
    }
    if ((one >= 1 || allowZero) && one < groupCount) {
        group = one;
        return 1;
    }
    return 0;
}

}  // namespace

void AppendReplacement(std::u16string& out, std::u16string_view replacement, std::u16string_view subject,
                       const RegexMatch& match, ReplacementSyntax syntax, const Pcre16Pattern& pattern)
{
    const bool engine = syntax == ReplacementSyntax::Engine;
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char16_t c = replacement[i];
        if (c != u'$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const char16_t next = replacement[i + 1];
        if (next == u'$') {
            out += u'$';
            ++i;
        } else if (next == u'&') {
            AppendGroup(out, subject, match, 0);
            ++i;
        } else if (next == u'`') {
            out += subject.substr(0, match.start());
            ++i;
        } else if (next == u'\'') {
            out += subject.substr(match.end());
            ++i;
        } else if (engine && next == u'{') {
            const size_t close = replacement.find(u'}', i + 2);
            std::optional<int> group;
            if (close != std::u16string_view::npos) {
                const std::u16string_view name = replacement.substr(i + 2, close - i - 2);
                bool numeric = !name.empty() && name.size() <= 4;
                size_t number = 0;
                for (char16_t d : name) {
                    numeric = numeric && IsDigit(d);
                    number = number * 10 + static_cast<size_t>(d - u'0');
                }
                if (numeric && number < match.groups.size())
                    group = static_cast<int>(number);
                else if (!numeric && !name.empty())
                    group = pattern.GroupNumber(name);
            }
            if (!group) {
                out += c;
                continue;
            }
            AppendGroup(out, subject, match, static_cast<size_t>(*group));
            i = close;
        } else {
            size_t group = 0;
            const size_t used = GroupDigits(replacement, i + 1, match.groups.size(), engine, group);
            if (used == 0) {
                out += c;
                continue;
            }
            AppendGroup(out, subject, match, group);
            i += used;
        }
    }
}
