#pragma once
// The rule schemes of the download-address extractor: named regular expressions with their
// options, and their stored form. A list is stored as its rules joined by "|nr|", each rule as
// its six fields joined by "|*|" (booleans "真" or "假").

#include "core/text/Text.h"

#include <vector>

struct LinkRuleScheme {
    Text name;
    Text pattern;
    bool firstOnly = false;  // only the first match of each source
    bool ignoreCase = false;
    bool useSubmatch = false;  // collect sub-match `submatchIndex` instead of the whole match
    Text submatchIndex;        // as typed

    friend bool operator==(const LinkRuleScheme&, const LinkRuleScheme&) = default;
};

// Missing trailing fields read as empty; a boolean is true only for "真". "" is the empty list.
std::vector<LinkRuleScheme> ParseLinkRuleSchemes(const Text& stored);
Text JoinLinkRuleSchemes(const std::vector<LinkRuleScheme>& schemes);

// The stored text of the three built-in rules.
Text BuiltInLinkRuleSchemes();
