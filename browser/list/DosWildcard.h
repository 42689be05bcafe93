#pragma once
// The search patterns of the local finder, matched the way the find functions of the system the
// program came from match them: letter case ignored, "*" any run, "?" one character (none at a
// "." or at the end), "*." up to the name's last ".", a "." before a wildcard or at the end also
// matching the end of the name, and "*.*" everything.

#include "core/text/Text.h"

#include <string>

class DosWildcard {
public:
    explicit DosWildcard(const Text& pattern);

    bool MatchesAll() const { return matchesAll_; }
    // Whether the name (UTF-8 bytes as the file system holds them) matches.
    bool Matches(const std::string& fsName) const;

private:
    std::u32string tokens_;  // folded characters and the wildcard marks below
    bool matchesAll_ = false;
};
