#include "net/ftp/FtpWildcard.h"

#include "core/text/CharLength.h"

#include <cctype>
#include <string_view>

namespace {

bool SameChar(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 1)
        return std::tolower(static_cast<unsigned char>(a[0])) ==
               std::tolower(static_cast<unsigned char>(b[0]));
    return a == b;
}

bool Match(std::string_view name, std::string_view pattern)
{
    // Iterative matching with one back-tracking point for the last "*".
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
            continue;
        }
        const std::size_t nLen = CharLengthAt(name, n);
        if (p < pattern.size()) {
            const std::size_t pLen = CharLengthAt(pattern, p);
            if (pattern[p] == '?' || SameChar(name.substr(n, nLen), pattern.substr(p, pLen))) {
                n += nLen;
                p += pattern[p] == '?' ? 1 : pLen;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        starN += CharLengthAt(name, starN);
        n = starN;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesFtpWildcard(const Text& name, const Text& pattern)
{
    // "*.*" takes names without a dot too, as it does for local folders.
    return pattern == Text("*") || pattern == Text("*.*") || Match(name.view(), pattern.view());
}
